// The progress line of the command line on a clock the test moves: when it
// appears, how it is redrawn and wiped, and how the reading of several logs
// is counted.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "support/test_support.h"

namespace vlx {
namespace {

using std::chrono::milliseconds;

struct FakeClock {
  std::chrono::steady_clock::time_point Now{std::chrono::hours(5)};
  ProgressLine::Clock Function() {
    return [this] { return Now; };
  }
  void Advance(int ms) { Now += milliseconds(ms); }
};

std::string Cleared(size_t columns) { return "\r" + std::string(columns, ' ') + "\r"; }

struct AppearanceCase {
  bool Terminal;
  int ElapsedMs;
  bool Shown;
};

class ProgressAppearanceTest : public ::testing::TestWithParam<AppearanceCase> {};

// Only a terminal sees the line, and only after a second of work.
TEST_P(ProgressAppearanceTest, OnlyOnATerminalAfterASecond) {
  FakeClock clock;
  std::ostringstream err;
  {
    ProgressLine line(err, GetParam().Terminal, clock.Function());
    line.Begin("lese VL.USE");
    clock.Advance(GetParam().ElapsedMs);
    line.Update(42, 100);
    EXPECT_EQ(line.Visible(), GetParam().Shown);
    if (GetParam().Shown) {
      EXPECT_EQ(err.str(), "\rvlx: lese VL.USE ... 42 %");
    }
    line.End();
    EXPECT_FALSE(line.Visible());
  }
  const std::string text = "vlx: lese VL.USE ... 42 %";
  EXPECT_EQ(err.str(), GetParam().Shown ? "\r" + text + Cleared(text.size()) : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressAppearanceTest,
                         ::testing::Values(AppearanceCase{true, 999, false}, AppearanceCase{true, 1000, true},
                                           AppearanceCase{true, 5000, true}, AppearanceCase{false, 1000, false},
                                           AppearanceCase{false, 60000, false}));

// Redrawn in place when the text changes, at most ten times a second; a
// shorter line covers the rest of the longer one; the wipe covers the
// longest line drawn last; the destructor wipes a line left standing.
TEST(ProgressLineTest, RedrawnInPlaceAndWiped) {
  FakeClock clock;
  std::ostringstream err;
  {
    ProgressLine line(err, true, clock.Function());
    line.Begin("lese VL.USE");
    clock.Advance(1500);
    line.Update(5, 100);
    clock.Advance(50);
    line.Update(9, 100);  // too soon
    clock.Advance(50);
    line.Update(5, 100);  // the same text
    clock.Advance(100);
    line.Update(10, 100);
    clock.Advance(100);
    line.Update(500, 400);  // never beyond 100 %
    clock.Advance(100);
    line.Begin("bereite die Berichte vor");
    line.Count(0);
    clock.Advance(100);
    line.Count(17);
    EXPECT_EQ(err.str(),
              "\rvlx: lese VL.USE ... 5 %"
              "\rvlx: lese VL.USE ... 10 %"
              "\rvlx: lese VL.USE ... 100 %"
              "\rvlx: bereite die Berichte vor ..."
              "\rvlx: bereite die Berichte vor ... 17");
    err.str("");
    clock.Advance(100);
    line.Begin("lese B.USE");
    line.Update(0, 0);  // no size: no percentage
    EXPECT_EQ(err.str(), "\rvlx: lese B.USE ..." + std::string(17, ' '));
    err.str("");
  }
  EXPECT_EQ(err.str(), Cleared(19));
}

// A long name keeps its end within the width, control characters of a name
// never reach the terminal, and the wipe counts characters, not bytes.
TEST(ProgressLineTest, NameFittedIntoTheLine) {
  FakeClock clock;
  std::ostringstream err;
  ProgressLine line(err, true, clock.Function());
  clock.Advance(1000);
  const std::string longName = std::string(60, 'x') + "/VL.USE";
  line.Begin(longName);
  line.Count(0);
  const std::string fitted = "..." + longName.substr(longName.size() - (ProgressLine::kWhatColumns - 3));
  EXPECT_EQ(err.str(), "\rvlx: " + fitted + " ...");
  line.End();

  err.str("");
  clock.Advance(1000);
  line.Begin("lese M\xC3\xBC\x1B[2J\rLL.USE");  // "Mü", ESC, CR
  line.Count(0);
  const std::string shown = "vlx: lese M\xC3\xBC?[2J?LL.USE ...";
  line.End();
  EXPECT_EQ(err.str(), "\r" + shown + Cleared(shown.size() - 1));
}

// Two logs read as one: the percentage counts the bytes of both, the line
// names the log being read.
TEST(LogReadingProgressTest, CountsTheBytesOfAllLogs) {
  test::TempFolder folder;
  const std::string lineText = "10:00:00  3-02-85 Online\r\n";  // 26 bytes
  std::string first;
  for (int i = 0; i < 300; ++i) first += lineText;
  std::string second;
  for (int i = 0; i < 900; ++i) second += lineText;
  test::WriteFile("A.USE", first);
  test::WriteFile("B.USE", second);

  FakeClock clock;
  std::ostringstream err;
  ProgressLine line(err, true, clock.Function());
  TextFileReader reader;
  ASSERT_TRUE(reader.Open("A.USE"_cp));
  LogReadingProgress progress(line, reader, {"A.USE"_cp, "B.USE"_cp});
  clock.Advance(1000);
  std::vector<std::string> drawn;
  std::string_view text;
  const auto readAll = [&] {
    while (reader.ReadLine(text)) {
      progress.LineDone();
      clock.Advance(100);
      if (!err.str().empty()) drawn.push_back(err.str());
      err.str("");
    }
  };
  readAll();
  ASSERT_TRUE(reader.Open("B.USE"_cp));
  readAll();
  // Looks after lines 256 (A read whole: 300 of 1200 lines' bytes), 512,
  // 768, 1024 (in B: 212, 468, 724 of its 900 lines read in one block).
  EXPECT_EQ(drawn, (std::vector<std::string>{"\rvlx: lese A.USE ... 25 %", "\rvlx: lese B.USE ... 100 %"}));
}

}  // namespace
}  // namespace vlx
