// A report row as a line of the printout and of the output file: each field
// at its column, the line padded with blanks, and a field that lengthens
// the line followed by one blank; on the screen the same fields at their
// places in their colours.
#include <gtest/gtest.h>

#include <string>

#include "domain/reports/report_text.h"
#include "shell/reports/output_channel.h"
#include "support/report_fixture.h"
#include "ui/screen.h"

namespace vlx {
namespace {

class ReportLineTest : public test::ReportTest {
 protected:
  // Rows of fields, an empty field, a rule and the total.
  static ReportTable RowsReport() {
    ReportTable table = test::TextReport({"SUMME"});
    const ReportRow total = table.Rows[0];
    table.Rows = ReportRows();
    ReportRow row;
    row.Cells.push_back(TextCell(FieldName::Label, 5, CellColour::Colour3, "abc"_cp));
    table.Rows.push_back(row);
    // A field that ends inside the line does not lengthen it.
    row.Cells.push_back(TextCell(FieldName::Label, 2, CellColour::Colour2, "x"_cp));
    table.Rows.push_back(row);
    // An empty field still lengthens it.
    row.Cells = {TextCell(FieldName::Label, 5, CellColour::Normal, ""_cp)};
    table.Rows.push_back(row);
    row.Kind = RowKind::Rule;
    row.Cells.clear();
    table.Rows.push_back(row);
    table.Rows.push_back(total);
    return table;
  }

  // Their lines, each with its CR LF.
  static std::string RowLines() {
    return "    abc \r\n"
           " x  abc \r\n" +
           std::string(5, ' ') + "\r\n" + " " + std::string(78, '\xC4') + "\r\n" + " SUMME \r\n";
  }

  const std::string headings = test::LineWith({{2, "MAILBOX"}, {32, "ANRUFE"}, {41, "ONLINE"}, {50, "KOSTEN IN DM"}});
};

TEST_F(ReportLineTest, FieldsStandAtTheirColumnsOnPaperAndInTheFile) {
  UsePrinter();
  EXPECT_TRUE(MakeSink(report)->Show(RowsReport()));
  EXPECT_EQ(machine.PrinterOutput(), test::PrinterHeader(1, false, headings) + RowLines());
  UseFile();
  EXPECT_TRUE(MakeSink(report)->Show(RowsReport()));
  EXPECT_EQ(OutputFileText(), test::FileHeader(headings) + RowLines());
}

TEST_F(ReportLineTest, OnTheScreenTheFieldsStandAtTheirPlacesInTheirColours) {
  UseScreen();
  EXPECT_TRUE(MakeSink(report)->Show(RowsReport()));
  // The window's rows from column 2 on.
  EXPECT_EQ(WindowRow(5).substr(0, 7), "   abc ");
  EXPECT_EQ(WindowRow(6).substr(0, 7), "x  abc ");
  EXPECT_EQ(machine.AttributeAt(2, 6), Attribute(ui.Colours.OutputColour2, ui.Colours.OutputBack));
  EXPECT_EQ(machine.AttributeAt(5, 6), Attribute(ui.Colours.OutputColour3, ui.Colours.OutputBack));
  EXPECT_EQ(WindowRow(7), std::string(78, ' '));
  EXPECT_EQ(WindowRow(8), std::string(78, '\xC4'));
  EXPECT_EQ(machine.AttributeAt(40, 8), Attribute(ui.Colours.OutputColour1, ui.Colours.OutputBack));
  EXPECT_EQ(WindowRow(9).substr(0, 6), "SUMME ");
}

TEST(RuleInLineTest, RulesOfEitherStyleAndAReversedRangeThatOnlyLengthens) {
  Text line;
  RuleInLine(line, 2, 79, RuleStyle::Double);
  EXPECT_EQ(line, " "_cp + Text(78, '\xCD'));
  line = "ab"_cp;
  RuleInLine(line, 6, 4, RuleStyle::Single);
  EXPECT_EQ(line, "ab  "_cp);
}

}  // namespace
}  // namespace vlx
