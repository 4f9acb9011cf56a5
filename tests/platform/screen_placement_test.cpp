// Where the screen stands in terminals of every size, how terminal mouse
// cells become screen cells, and the message for a terminal too small.
#include "platform/screen_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vlx {
namespace {

using K = MouseEventKind;

struct PlacementCase {
  int Columns;
  int Rows;
  ScreenPlacement Expected;
};

TEST(ScreenPlacementTest, PlacesTheScreenByTheTerminalSize) {
  const ScreenPlacement tooSmall{false, kScreenRows, 0, 0};
  const std::vector<PlacementCase> cases = {
      {80, 25, {true, 25, 0, 0}},   {80, 24, {true, 24, 0, 0}},  // the bottom row is left out
      {120, 24, {true, 24, 20, 0}},                              // 24 rows: centred across only
      {81, 26, {true, 25, 0, 0}},                                // one spare cell stays right and below
      {82, 27, {true, 25, 1, 1}},   {100, 30, {true, 25, 10, 2}}, {120, 40, {true, 25, 20, 7}},
      {79, 24, tooSmall},           {80, 23, tooSmall},           {79, 40, tooSmall},
      {200, 10, tooSmall},          {0, 0, {true, 25, 0, 0}},  // size unknown: top left, all of it
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + " x " + std::to_string(c.Rows));
    const ScreenPlacement p = PlaceScreen(c.Columns, c.Rows);
    EXPECT_EQ(p.Fits, c.Expected.Fits);
    if (!c.Expected.Fits) continue;
    EXPECT_EQ(p.ShownRows, c.Expected.ShownRows);
    EXPECT_EQ(p.ColumnOffset, c.Expected.ColumnOffset);
    EXPECT_EQ(p.RowOffset, c.Expected.RowOffset);
    EXPECT_EQ(p.BottomRowShown(), c.Expected.ShownRows == kScreenRows);
    // The shown screen lies inside the terminal.
    if (c.Columns > 0) {
      EXPECT_LE(p.ColumnOffset + kScreenColumns, c.Columns);
      EXPECT_LE(p.RowOffset + p.ShownRows, c.Rows);
    }
  }
}

struct MouseCase {
  int Columns;
  int Rows;
  MouseEvent Terminal;
  std::optional<MouseEvent> Screen;
};

std::string Describe(const std::optional<MouseEvent>& e) {
  if (!e) return "none";
  static const char* const kKinds[] = {"press", "release", "move"};
  return std::string(kKinds[static_cast<int>(e->Kind)]) + std::to_string(e->Button) + "@" + std::to_string(e->Column) +
         "," + std::to_string(e->Row);
}

TEST(ScreenPlacementTest, MouseCellsFollowThePlacement) {
  const std::vector<MouseCase> cases = {
      // 80 x 25 and 80 x 24: one to one.
      {80, 25, {K::Press, 1, 1, 1}, MouseEvent{K::Press, 1, 1, 1}},
      {80, 25, {K::Press, 2, 80, 25}, MouseEvent{K::Press, 2, 80, 25}},
      {80, 24, {K::Press, 1, 80, 24}, MouseEvent{K::Press, 1, 80, 24}},
      {80, 24, {K::Move, 1, 5, 24}, MouseEvent{K::Move, 1, 5, 24}},
      // 100 x 30: the screen from column 11, row 3.
      {100, 30, {K::Press, 1, 11, 3}, MouseEvent{K::Press, 1, 1, 1}},
      {100, 30, {K::Press, 1, 90, 27}, MouseEvent{K::Press, 1, 80, 25}},
      {100, 30, {K::Move, 1, 50, 14}, MouseEvent{K::Move, 1, 40, 12}},
      {100, 30, {K::Press, 1, 10, 14}, std::nullopt},  // left margin
      {100, 30, {K::Press, 1, 91, 14}, std::nullopt},  // right margin
      {100, 30, {K::Press, 1, 50, 2}, std::nullopt},   // top margin
      {100, 30, {K::Press, 1, 50, 28}, std::nullopt},  // bottom margin
      {100, 30, {K::Move, 1, 1, 1}, std::nullopt},
      // A release outside still lets the button go, at the nearest cell.
      {100, 30, {K::Release, 1, 95, 29}, MouseEvent{K::Release, 1, 80, 25}},
      {100, 30, {K::Release, 2, 1, 1}, MouseEvent{K::Release, 2, 1, 1}},
      // 81 x 26: the spare cells lie right and below.
      {81, 26, {K::Press, 1, 81, 13}, std::nullopt},
      {81, 26, {K::Press, 1, 40, 26}, std::nullopt},
      {81, 26, {K::Press, 1, 80, 25}, MouseEvent{K::Press, 1, 80, 25}},
      // Too small: nothing reaches the screen.
      {79, 24, {K::Press, 1, 10, 10}, std::nullopt},
      {80, 23, {K::Release, 1, 10, 10}, std::nullopt},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + " x " + std::to_string(c.Rows) + ": " + Describe(c.Terminal));
    EXPECT_EQ(Describe(MouseOnScreen(c.Terminal, PlaceScreen(c.Columns, c.Rows))), Describe(c.Screen));
  }
}

size_t Characters(const std::string& utf8) {
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(ScreenPlacementTest, SizeMessageNamesTheSizesAndTheWayOut) {
  struct Case {
    int Columns;
    int Rows;
    const char* Contains;
  };
  const Case cases[] = {
      {79, 24, "braucht 80 x 24 Zeichen, es hat 79 x 24. Fenster vergrößern oder mit q beenden."},
      {70, 20, "es hat 70 x 20."},
      {40, 10, "mit q beenden."},
      {12, 3, "Ende mit q."},  // the whole message has no room
      {6, 4, "Zu klein. Ende mit q."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + " x " + std::to_string(c.Rows));
    const std::vector<std::string> lines = SizeMessageLines(c.Columns, c.Rows);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), static_cast<size_t>(c.Rows));
    for (const std::string& line : lines) {
      EXPECT_LE(Characters(line), static_cast<size_t>(c.Columns)) << line;
      EXPECT_FALSE(line.empty());
    }
    EXPECT_NE(Joined(lines).find(c.Contains), std::string::npos) << Joined(lines);
  }
  // "vergrößern" counts 10 characters, not its 12 bytes: it fits a line of 10.
  const std::vector<std::string> narrow = SizeMessageLines(10, 30);
  EXPECT_NE(std::find(narrow.begin(), narrow.end(), "vergrößern"), narrow.end()) << Joined(narrow);
}

}  // namespace
}  // namespace vlx
