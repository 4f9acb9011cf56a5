// The rows of a report made from references: a reference below 2^63 is
// kept as it is and its row made at each reading, one of 2^63 and above is
// made at once and kept whole, in its place among the other rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/reports/report_rows.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

constexpr uint64_t kHighBit = uint64_t{1} << 63;

// A row that shows which maker made it from which reference.
ReportRow MadeRow(int maker, uint64_t reference) {
  ReportRow row;
  row.Cells.push_back(CountCell(FieldName::Number, 1, CellColour::Normal, maker));
  row.Cells.push_back(TextCell(FieldName::FileName, 7, CellColour::Colour1, Cp437(std::to_string(reference))));
  return row;
}

// The maker and reference a row was made by, as "maker:reference".
std::string Origin(const ReportRow& row) {
  const ReportCell* maker = row.Find(FieldName::Number);
  const ReportCell* reference = row.Find(FieldName::FileName);
  if (maker == nullptr || reference == nullptr) return "kept";
  return std::to_string(maker->Number) + ":" + test::Bytes(reference->Str);
}

// Rows made by a maker that counts its calls and marks its rows with its
// number.
struct CountingMaker {
  explicit CountingMaker(int number) : Number(number) {}

  int Number;
  std::vector<uint64_t> Made;

  ReportRows::Maker Function() {
    return [this](uint64_t reference, ReportRow& row) {
      EXPECT_EQ(row.Kind, RowKind::Entry);
      EXPECT_TRUE(row.Cells.empty()) << "the row comes empty";
      Made.push_back(reference);
      row.Cells = MadeRow(Number, reference).Cells;
    };
  }
};

TEST(ReportRowsReferenceTest, AReferenceWithTheHighBitIsMadeAtOnceAndKeptWhole) {
  CountingMaker first{1};
  ReportRows rows;
  rows.SetMaker(first.Function());
  const uint64_t high = kHighBit | 5;
  rows.PushMade(7);
  rows.PushMade(high);
  rows.PushMade(UINT64_MAX);
  // Only the references that need the high bit are made while pushed.
  EXPECT_EQ(first.Made, (std::vector<uint64_t>{high, UINT64_MAX}));

  // Another maker makes the other rows from now on; the rows kept whole
  // stay as the first one made them, with their whole reference.
  CountingMaker second{2};
  rows.SetMaker(second.Function());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Origin(rows[0]), "2:7");
  EXPECT_EQ(Origin(rows[1]), "1:" + std::to_string(high));
  EXPECT_EQ(Origin(rows[2]), "1:" + std::to_string(UINT64_MAX));
  EXPECT_EQ(second.Made, (std::vector<uint64_t>{7}));
  EXPECT_EQ(first.Made.size(), 2u) << "reading a kept row makes nothing";
}

TEST(ReportRowsReferenceTest, KeptAndMadeRowsStayInTheirOrder) {
  CountingMaker maker{3};
  ReportRows rows;
  rows.SetMaker(maker.Function());
  ReportRow rule;
  rule.Kind = RowKind::Rule;
  ReportRow total;
  total.Kind = RowKind::Total;
  rows.PushMade(kHighBit);
  rows.push_back(rule);
  rows.PushMade(0);
  rows.PushMade(kHighBit | 1);
  rows.push_back(total);

  std::vector<std::string> seen;
  std::vector<RowKind> kinds;
  for (const ReportRow& row : rows) {
    seen.push_back(Origin(row));
    kinds.push_back(row.Kind);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3:" + std::to_string(kHighBit), "kept", "3:0",
                                            "3:" + std::to_string(kHighBit | 1), "kept"}));
  EXPECT_EQ(kinds,
            (std::vector<RowKind>{RowKind::Entry, RowKind::Rule, RowKind::Entry, RowKind::Entry, RowKind::Total}));
  // Read into one row kept from row to row, a made row does not keep the
  // cells of the kept row before it, nor a kept row those of a made one.
  ReportRow row;
  rows.Read(3, row);
  rows.Read(4, row);
  EXPECT_EQ(row.Kind, RowKind::Total);
  EXPECT_TRUE(row.Cells.empty());
  rows.Read(1, row);
  rows.Read(2, row);
  EXPECT_EQ(row.Kind, RowKind::Entry);
  EXPECT_EQ(Origin(row), "3:0");
  EXPECT_EQ(row.Cells.size(), 2u);
}

}  // namespace
}  // namespace vlx
