/*
 * Checks how mouse and keyboard steps from a scripted machine reach the input functions. Queued
 * mouse steps become visible to the polling functions once DeliverMouse has waited for input, one
 * wait for each step, while the waiting functions take their steps from the script themselves.
 * Output variables start with odd values, so that an untouched one can be told from one that was
 * written.
 */
#include "ui/input.h"

#include <gtest/gtest.h>

#include "platform/scripted_platform.h"

namespace vlx {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DetectMouse(ui);
    InitMouse(ui);
  }
  // Lets the scripted machine deliver its pending mouse steps.
  void DeliverMouse(int steps) {
    for (int i = 0; i < steps; ++i) machine.WaitForInput();
  }
  ScriptedPlatform machine;
  Ui ui{machine};
};

TEST_F(InputTest, WithoutAMouseEveryOperationReportsNothing) {
  // A machine of its own, since SetUp has already detected the mouse on the shared one. The key
  // stays 42 here, whereas with a mouse and no button pressed MouseKey writes 255.
  ScriptedPlatform m;
  m.SetMouseAvailable(false);
  Ui u{m};
  DetectMouse(u);
  m.MousePress(1, 5, 5);
  m.WaitForInput();
  uint8_t key = 42;
  MouseClickRecord record;
  record.Column = 77;
  EXPECT_FALSE(MouseKey(u, key));
  EXPECT_FALSE(MouseMoveKey(u, key));
  EXPECT_EQ(key, 42);
  EXPECT_FALSE(MouseClick(u, record));
  EXPECT_EQ(record.Column, 77);
}

TEST_F(InputTest, ButtonsAsEnterAndEsc) {
  uint8_t key = 0;
  EXPECT_FALSE(MouseKey(ui, key));
  EXPECT_EQ(key, 255);
  machine.MousePress(1, 10, 5);
  DeliverMouse(1);
  EXPECT_TRUE(MouseKey(ui, key));
  EXPECT_EQ(key, kKeyEnter);
  // The reset forgets the press even though the button is still held.
  EXPECT_FALSE(MouseKey(ui, key));
  machine.MousePress(2, 10, 5);
  DeliverMouse(1);
  EXPECT_TRUE(MouseKey(ui, key));
  EXPECT_EQ(key, kKeyEsc);
}

TEST_F(InputTest, AClickShorterThanOnePollIsStillSeen) {
  machine.MousePress(1, 3, 4).MouseRelease(1, 3, 4);
  // Both steps arrive before the first poll, so the press has to be remembered after the button is
  // up again.
  DeliverMouse(2);
  uint8_t key = 0;
  EXPECT_TRUE(MouseKey(ui, key));
  EXPECT_EQ(key, kKeyEnter);
}

TEST_F(InputTest, MovementAsCursorKeys) {
  struct Case {
    int columns, rows;  // cells moved
    bool moved;
    uint8_t key;
  };
  const Case cases[] = {
      {1, -1, true, ext::Up},                              // vertical wins over horizontal
      {0, 1, true, ext::Down},  {1, 0, true, ext::Right},  // one cell is 8 counts: past both thresholds
      {-1, 0, true, ext::Left}, {0, 0, false, 99},
  };
  for (const Case& c : cases) {
    // Going back to the start is motion too. After the case of one row down it is one row up,
    // which would win over the next case's single column and give Up instead of Right.
    machine.MouseMoveTo(40, 12);
    DeliverMouse(1);
    MouseMotion(ui);  // forget earlier motion
    machine.MouseMoveTo(static_cast<uint16_t>(40 + c.columns), static_cast<uint16_t>(12 + c.rows));
    DeliverMouse(1);
    uint8_t key = 99;
    EXPECT_EQ(MouseMoveKey(ui, key), c.moved) << c.columns << "," << c.rows;
    EXPECT_EQ(key, c.key) << c.columns << "," << c.rows;
  }
}

TEST_F(InputTest, ClickReportsTheHeldButtonAtItsPressPosition) {
  MouseClickRecord record;
  EXPECT_FALSE(MouseClick(ui, record));
  // The pointer is at 20,9 by the time of the poll, yet the record must give 12,3. Unlike
  // MouseKey, MouseClick does not use the press up.
  machine.MousePress(1, 12, 3).MouseMoveTo(20, 9);
  DeliverMouse(2);
  for (int poll = 0; poll < 2; ++poll) {  // seen as long as it is held
    ASSERT_TRUE(MouseClick(ui, record));
    EXPECT_TRUE(record.LeftDown);
    EXPECT_FALSE(record.RightDown);
    EXPECT_EQ(record.Column, 12);
    EXPECT_EQ(record.Row, 3);
  }
  machine.MouseRelease(1, 20, 9);
  DeliverMouse(1);
  EXPECT_FALSE(MouseClick(ui, record));
}

TEST_F(InputTest, WaitForAnyKeyDiscardsTypedAheadKeys) {
  machine.Type("abc").ExtendedKey(ext::F1).Key('z');
  // The wait ends at the first key and discards every key still waiting.
  WaitForAnyKey(ui);
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(machine.RowText(24), std::string(80, ' '));
}

TEST_F(InputTest, WaitForAnyKeyEndsOnAMouseButton) {
  machine.MousePress(2, 1, 1);
  WaitForAnyKey(ui);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

// The Extended flag travels with the code, so a caller can tell a special key from a letter with
// an equal code.
TEST_F(InputTest, ExtendedKeysArriveWithTheirCode) {
  machine.ExtendedKey(ext::PgDn).Key('q');
  const KeyPress first = ReadKeyPress(ui);
  EXPECT_TRUE(first.Extended);
  EXPECT_EQ(first.Code, ext::PgDn);
  const KeyPress second = ReadKeyPress(ui);
  EXPECT_FALSE(second.Extended);
  EXPECT_EQ(second.Code, 'q');
  EXPECT_THROW(ReadKeyPress(ui), ScriptExhausted);
}

}  // namespace
}  // namespace vlx
