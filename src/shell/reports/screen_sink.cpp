#include "shell/reports/screen_sink.h"

#include <algorithm>
#include <span>

#include "domain/reports/report_text.h"
#include "shell/reports/screen_pages.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr int kHeadingRow = 3;
constexpr int kRuleRow = 4;
constexpr size_t kRowsPerPage = kLastReportRow - kFirstReportRow + 1;
// The online time of the call list is always brown, whatever the colour
// scheme says.
constexpr uint8_t kBrown = 6;

uint8_t ColourOf(const ColourScheme& colours, CellColour colour) {
  switch (colour) {
    case CellColour::Normal:
      return colours.OutputNormal;
    case CellColour::Colour1:
      return colours.OutputColour1;
    case CellColour::Colour2:
      return colours.OutputColour2;
    case CellColour::Colour3:
      return colours.OutputColour3;
    case CellColour::Colour4:
      return colours.OutputColour4;
    case CellColour::Brown:
      return kBrown;
  }
  return colours.OutputNormal;
}

}  // namespace

ScreenSink::ScreenSink(Ui& ui, TextView currency, bool classic) : ui_(ui), currency_(currency), classic_(classic) {}

bool ScreenSink::Show(const ReportTable& table) {
  const ColumnLayout layout = ColumnLayout::Measure(table, classic_).OnScreen(table.Set, currency_);
  DrawWindow();
  WriteHeadings(table.Set, layout);
  ScreenPages pages;
  // A page seen before is drawn again from its rows.
  pages.Redraw = [&](size_t page) {
    ClearRows();
    const size_t last = std::min(table.Rows.size(), (page + 1) * kRowsPerPage);
    ReportRow row;
    for (size_t i = page * kRowsPerPage; i < last; ++i) {
      table.Rows.Read(i, row);
      PlaceRow(row, static_cast<int>(kFirstReportRow + i % kRowsPerPage), layout);
    }
  };
  ReportRow row;
  for (size_t i = 0; i < table.Rows.size(); ++i) {
    if (i > 0 && i % kRowsPerPage == 0) {
      // Esc ends the report; its page stays.
      if (WaitBetweenPages(ui_, pages) == PageStep::EndReport) return false;
      ClearStatus(ui_);
      ClearRows();
    }
    table.Rows.Read(i, row);
    PlaceRow(row, static_cast<int>(kFirstReportRow + i % kRowsPerPage), layout);
  }
  // A report of more than one page waits on its last one too, so that the
  // pages before can be seen again.
  WaitOnLastPage(ui_, pages);
  ClearStatus(ui_);
  return true;
}

void ScreenSink::DrawWindow() {
  const uint8_t fore = ui_.Colours.OutputNormal;
  const uint8_t back = ui_.Colours.OutputBack;
  ClearStatus(ui_);
  DrawWorkAreaFrame(ui_.Screen, fore, back);
  DrawHLine(ui_.Screen, 2, kScreenColumns - 1, kRuleRow, fore, back, LineStyle::Single);
  // The rule joins the frame: a junction opening right at the left edge,
  // opening left at the right edge.
  PutCell(ui_.Screen, 1, kRuleRow, BoxPiece(kJunctionRight, LineStyle::Single, LineStyle::Single), fore, back);
  PutCell(ui_.Screen, kScreenColumns, kRuleRow, BoxPiece(kJunctionLeft, LineStyle::Single, LineStyle::Single), fore,
          back);
  // The frame's top line may have held the period (24 rows).
  ShowPeriod(ui_);
}

void ScreenSink::WriteHeadings(ColumnHeaderSet set, const ColumnLayout& layout) {
  const std::span<const ColumnHeading> headings = HeadingsOf(set);
  for (size_t i = 0; i < headings.size(); ++i) {
    Text text = headings[i].Label;
    if (headings[i].WithCurrency) text += currency_;
    const int column = layout.Place(headings[i].Column);
    if (layout.Widened()) {
      // Inside the window, and clear of the next heading where a name
      // column gave up room.
      if (column > kRightmostColumn) continue;
      int end = kRightmostColumn;
      if (i + 1 < headings.size()) end = std::min(end, layout.Place(headings[i + 1].Column) - 2);
      text.resize(std::min(text.size(), static_cast<size_t>(std::max(end - column + 1, 0))));
    }
    WriteAt(ui_.Screen, column, kHeadingRow, ui_.Colours.OutputNormal, ui_.Colours.OutputBack, text);
  }
}

void ScreenSink::PlaceRow(const ReportRow& row, int screenRow, const ColumnLayout& layout) {
  const ColourScheme& colours = ui_.Colours;
  if (row.Kind == RowKind::Rule) {
    DrawHLine(ui_.Screen, kRuleFromColumn, kRuleToColumn, screenRow, colours.OutputColour1, colours.OutputBack,
              LineStyle::Single);
    return;
  }
  ForEachPlacedCellAt(row, layout, [&](const ReportCell& cell, int column, TextView text) {
    // A widened report stays inside the window.
    if (layout.Widened()) {
      if (column > kRightmostColumn) return;
      const int room = kRightmostColumn - column + 1;
      text = text.substr(0, static_cast<size_t>(room));
    }
    WriteAt(ui_.Screen, column, screenRow, ColourOf(colours, cell.Colour), colours.OutputBack, text);
  });
}

void ScreenSink::ClearRows() { ClearArea(ui_.Screen, 2, kFirstReportRow, 79, kLastReportRow, ui_.Colours.OutputBack); }

}  // namespace vlx
