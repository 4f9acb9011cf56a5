#include "domain/reports/column_layout.h"

#include <algorithm>

#include "domain/reports/report_text.h"
#include "domain/reports/transfer_fields.h"

namespace vlx {
namespace {

// A cell as the set layout places it on its line.
struct PlacedCell {
  const ReportCell* Cell = nullptr;
  int Column = 0;       // where its text begins
  size_t TextFrom = 0;  // its text in the line's texts
  size_t TextLength = 0;
  bool Figure = false;
  int Right = 0;     // a figure: the last place of its set width
  int Excess = 0;    // a figure written from its column on: the places beyond its width
  int InkStart = 0;  // the first and last place not blank, as placed
  int InkEnd = -1;
  int Shown = -1;  // the last place not blank that no later cell overwrote
};

// What the rows need of each column, by column.
struct Needs {
  std::vector<int> Insert;     // places to add at a column
  std::vector<int> MaxExcess;  // the widest figure beyond its width
};

void Require(std::vector<int>& needs, int column, int places) {
  if (places <= 0) return;
  if (needs.size() <= static_cast<size_t>(column)) needs.resize(static_cast<size_t>(column) + 1, 0);
  needs[static_cast<size_t>(column)] = std::max(needs[static_cast<size_t>(column)], places);
}

// The cells of one line as they are placed, kept from row to row.
struct PlacedLine {
  std::vector<PlacedCell> Placed;
  Text Texts;              // the texts of the cells, one after the other
  std::vector<int> Owner;  // the cell that wrote each place last, -1 for none
  std::vector<char> Line;
};

// A figure's right-aligned place beyond its column: where it ends, and how
// far a wider one runs on to the right.
void MeasureFigure(PlacedCell& placed, int length) {
  const ReportCell& cell = *placed.Cell;
  const int width = FigureWidth(cell);
  placed.Figure = true;
  placed.Right = cell.Column + width - 1;
  // A size is right-aligned whatever its length; the others begin at
  // their column and run on.
  if (cell.Format != CellFormat::Size) placed.Excess = std::max(0, length - width);
}

// Two cells whose inks touch: the column that must widen, and by how much.
void Separate(const PlacedCell& left, const PlacedCell& right, Needs& needs) {
  int leftEnd = left.Figure ? left.InkEnd : left.Shown;
  if (left.Figure && left.Excess > 0) {
    // Right-aligned in a column widened by its excess it ends where its
    // width ends.
    Require(needs.Insert, left.Cell->Column, left.Excess);
    leftEnd = left.Right;
  }
  const int missing = leftEnd + 2 - right.InkStart;
  if (missing > 0) Require(needs.Insert, right.Cell->Column, missing + right.Excess);
}

// Places the cells of the row as the set layout does, formatting each once,
// and tells whether the row needs nothing, as most rows do: its cells stand
// one after the other without running into each other, every figure fits
// its width inside the window, and a blank stands between any two inks.
bool PlaceCells(const ReportRow& row, PlacedLine& placedLine) {
  std::vector<PlacedCell>& placed = placedLine.Placed;
  placed.clear();
  placedLine.Texts.clear();
  bool apart = true;
  int spanEnd = 0;  // the last place of the cell before
  int inkEnd = -1;  // the last place not blank so far
  ForEachPlacedCellAt(row, ColumnLayout(), [&](const ReportCell& cell, int column, TextView text) {
    PlacedCell p;
    p.Cell = &cell;
    p.Column = column;
    p.TextFrom = placedLine.Texts.size();
    p.TextLength = text.size();
    placedLine.Texts += text;
    const int length = static_cast<int>(text.size());
    if (IsFigure(cell)) MeasureFigure(p, length);
    const size_t first = text.find_first_not_of(' ');
    if (first != TextView::npos) {
      p.InkStart = column + static_cast<int>(first);
      p.InkEnd = column + static_cast<int>(text.find_last_not_of(' '));
      if (p.InkStart <= inkEnd + 1 || (p.Figure && p.InkEnd > kRightmostColumn)) apart = false;
      inkEnd = p.InkEnd;
    }
    if (column <= spanEnd || p.Excess > 0) apart = false;
    spanEnd = std::max(spanEnd, column + length - 1);
    placed.push_back(p);
  });
  return apart;
}

void MeasureRow(const ReportRow& row, Needs& needs, PlacedLine& placedLine) {
  if (row.Kind == RowKind::Rule || PlaceCells(row, placedLine)) return;
  std::vector<PlacedCell>& placed = placedLine.Placed;
  std::vector<int>& owner = placedLine.Owner;
  std::vector<char>& line = placedLine.Line;
  owner.clear();
  line.clear();
  for (size_t index = 0; index < placed.size(); ++index) {
    const PlacedCell& p = placed[index];
    const TextView text = placedLine.Texts.View().substr(p.TextFrom, p.TextLength);
    const int end = p.Column + static_cast<int>(text.size());
    if (static_cast<int>(owner.size()) < end + 1) {
      owner.resize(end + 1, -1);
      line.resize(end + 1, ' ');
    }
    for (size_t i = 0; i < text.size(); ++i) {
      const int at = p.Column + static_cast<int>(i);
      if (at < 1) continue;
      owner[at] = static_cast<int>(index);
      line[at] = text[i];
    }
  }
  for (PlacedCell& p : placed) {
    if (p.Figure && p.Cell->Format != CellFormat::Size) Require(needs.MaxExcess, p.Cell->Column, p.Excess);
  }
  for (size_t at = 0; at < owner.size(); ++at) {
    if (owner[at] >= 0 && line[at] != ' ') placed[owner[at]].Shown = static_cast<int>(at);
  }
  // A figure that a later cell wrote over, or that runs past the window.
  for (size_t i = 0; i < placed.size(); ++i) {
    const PlacedCell& p = placed[i];
    if (!p.Figure || p.InkEnd < p.InkStart) continue;
    if (p.InkEnd > kRightmostColumn && p.Excess > 0) Require(needs.Insert, p.Cell->Column, p.Excess);
    for (int at = std::max(p.InkStart, 1); at <= p.InkEnd; ++at) {
      const int other = owner[at];
      if (other == static_cast<int>(i) || other < 0) continue;
      const PlacedCell& q = placed[other];
      if (p.InkStart <= q.InkStart) {
        Separate(p, q, needs);
      } else {
        Separate(q, p, needs);
      }
      break;
    }
  }
  // Neighbours without a blank between them, a figure among them.
  for (size_t at = 2; at < owner.size(); ++at) {
    const int a = owner[at - 1];
    const int b = owner[at];
    if (a < 0 || b < 0 || a == b || line[at - 1] == ' ' || line[at] == ' ') continue;
    if (!placed[a].Figure && !placed[b].Figure) continue;
    Separate(placed[a], placed[b], needs);
  }
}

}  // namespace

bool IsFigure(const ReportCell& cell) {
  switch (cell.Format) {
    case CellFormat::Count:
    case CellFormat::Size:
    case CellFormat::Money:
    case CellFormat::Duration:
      return true;
    default:
      return false;
  }
}

int FigureWidth(const ReportCell& cell) {
  switch (cell.Format) {
    case CellFormat::Count:
      return cell.Width;
    case CellFormat::Size:
      return kSizeWidth;
    case CellFormat::Money:
      return 8;
    case CellFormat::Duration:
      return 9;
    default:
      return 0;
  }
}

namespace {

// What the rows need, and where their columns stand.
struct Measured {
  Needs Columns;
  std::vector<bool> Used;  // by column: whether a cell stands there
  int MailboxColumn = 0;
  int LabelColumn = 0;
  int RightmostFigureEnd = 0;
};

// Goes through the rows once; every row is made for it, which is most of
// the work.
Measured MeasureRows(const ReportRows& rows) {
  Measured measured;
  PlacedLine placedLine;
  for (const ReportRow& row : rows) {
    MeasureRow(row, measured.Columns, placedLine);
    for (const ReportCell& cell : row.Cells) {
      if (cell.Column <= 0) continue;
      if (measured.Used.size() <= static_cast<size_t>(cell.Column))
        measured.Used.resize(static_cast<size_t>(cell.Column) + 1);
      measured.Used[static_cast<size_t>(cell.Column)] = true;
      if (cell.Name == FieldName::Mailbox && measured.MailboxColumn == 0) measured.MailboxColumn = cell.Column;
      if (cell.Name == FieldName::Label && row.Kind == RowKind::Entry && measured.LabelColumn == 0) {
        measured.LabelColumn = cell.Column;
      }
      if (IsFigure(cell)) {
        measured.RightmostFigureEnd = std::max(measured.RightmostFigureEnd, cell.Column + FigureWidth(cell) - 1);
      }
    }
  }
  return measured;
}

}  // namespace

ColumnLayout ColumnLayout::Measure(const ReportTable& table, bool classic) {
  ColumnLayout layout;
  if (classic) return layout;
  const Measured measured = MeasureRows(table.Rows);
  const Needs& needs = measured.Columns;
  for (size_t column = 0; column < needs.Insert.size(); ++column) {
    const int places = needs.Insert[column];
    if (places <= 0) continue;
    const int widest = column < needs.MaxExcess.size() ? needs.MaxExcess[column] : 0;
    layout.insertions_.push_back({static_cast<int16_t>(column), static_cast<int16_t>(std::max(places, widest))});
  }
  layout.rightmostFigureEnd_ = measured.RightmostFigureEnd;
  layout.nameColumn_ = measured.MailboxColumn != 0 ? measured.MailboxColumn : measured.LabelColumn;
  for (size_t column = static_cast<size_t>(layout.nameColumn_) + 1; column < measured.Used.size(); ++column) {
    if (measured.Used[column]) {
      layout.nameRoomEnd_ = static_cast<int>(column);
      break;
    }
  }
  return layout;
}

ColumnLayout ColumnLayout::OnScreen(ColumnHeaderSet set, TextView currency) const {
  ColumnLayout screen = *this;
  if (!Widened() || nameColumn_ == 0 || nameRoomEnd_ == 0) return screen;
  int rightmost = rightmostFigureEnd_;
  for (const ColumnHeading& heading : HeadingsOf(set)) {
    // A heading after the last figure (the statistics' bar) is cut at the
    // window instead.
    if (heading.Column > rightmostFigureEnd_) continue;
    const int length = static_cast<int>(heading.Label.size() + (heading.WithCurrency ? currency.size() : 0));
    rightmost = std::max(rightmost, heading.Column + length - 1);
  }
  const int beyond = Place(rightmost) - kRightmostColumn;
  // The name keeps a few characters and its mark.
  const int room = nameRoomEnd_ - nameColumn_ - 4;
  screen.narrowed_ = std::clamp(beyond, 0, std::max(room, 0));
  return screen;
}

int ColumnLayout::Extra() const {
  int extra = -narrowed_;
  for (const Insertion& insertion : insertions_) extra += insertion.Places;
  return std::max(extra, 0);
}

int ColumnLayout::WideningAt(int column) const {
  for (const Insertion& insertion : insertions_) {
    if (insertion.Column == column) return insertion.Places;
  }
  return 0;
}

int ColumnLayout::Shift(int column) const {
  int shift = 0;
  for (const Insertion& insertion : insertions_) {
    if (insertion.Column <= column) shift += insertion.Places;
  }
  if (narrowed_ > 0 && column >= nameRoomEnd_) shift -= narrowed_;
  return shift;
}

}  // namespace vlx
