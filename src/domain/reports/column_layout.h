// Where the columns of a report's text form stand when its figures outgrow
// the widths they were set for. A column whose value would run into its
// neighbour (or past the right edge of the window) widens for the whole
// report: its figures stand right-aligned in the wider column, and every
// column to its right, heading and rule included, moves right by as much.
// A report whose values all fit keeps its columns exactly, and so does the
// classic form. On the screen the report's name column (the mailbox, or the
// statistics' period) gives the room back, so that the lines stay inside
// the window; a name cut there ends in the mark "»".
#pragma once

#include <cstdint>
#include <vector>

#include "domain/reports/report_rows.h"

namespace vlx {

// The mark at the end of a name cut on the screen (code page 437 "»").
constexpr char kCutMark = static_cast<char>(0xAF);

// The last column a value may reach without widening its column.
constexpr int kRightmostColumn = 79;

// Whether the cell is a figure (a count, size, duration or amount), which
// stands right-aligned in its width.
bool IsFigure(const ReportCell& cell);
// The places a figure is set to fill.
int FigureWidth(const ReportCell& cell);

class ColumnLayout {
 public:
  // The columns as they are set: nothing moves.
  ColumnLayout() = default;

  // Goes through the rows once and widens every column that needs it; the
  // classic form never widens.
  static ColumnLayout Measure(const ReportTable& table, bool classic);

  // The same columns within the 80 columns of the screen: the name column
  // gives up what the widened columns and their headings (of the set, with
  // the currency) take beyond column 79.
  ColumnLayout OnScreen(ColumnHeaderSet set, TextView currency) const;

  bool Widened() const { return !insertions_.empty(); }
  // How much longer the longest line gets (negative never).
  int Extra() const;

  // Where a place of the set layout (a column, 1-based) stands now.
  int Place(int column) const { return column + Shift(column); }
  // The places added at the column (its own widening when a figure begins
  // there).
  int WideningAt(int column) const;

  struct Insertion {
    int16_t Column;
    int16_t Places;
  };
  const std::vector<Insertion>& Insertions() const { return insertions_; }

 private:
  int Shift(int column) const;

  std::vector<Insertion> insertions_;  // by column
  int nameColumn_ = 0;                 // the column that gives up room on the screen
  int nameRoomEnd_ = 0;                // the column after its room
  int rightmostFigureEnd_ = 0;         // the last place a figure was set to reach
  int narrowed_ = 0;                   // the room given up on the screen (0 in the text form)
};

}  // namespace vlx
