// What a report is made of, apart from how it is shown: typed rows (an
// entry with its fields, a subtotal, a rule, a total) that a report yields
// once and every sink renders its own way: the fixed columns of screen,
// printer and file, CSV, JSON, HTML. A cell knows the column it stands at
// in the text form and the colour it is shown in there, and keeps its value
// as a value (a date, seconds, units and money), so that no sink parses a
// formatted text back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {

// The reports there are, in the order of their command-line names.
enum class ReportKind : uint8_t {
  Overview,       // uebersicht
  AllCalls,       // anrufe
  LastCalls,      // letzte10
  FilesSent,      // upload-mailbox
  FilesReceived,  // download-mailbox
  UploadList,     // uploads
  DownloadList,   // downloads
  Statistics,     // statistik
};

// The column heading sets, one per report.
enum class ColumnHeaderSet : uint8_t {
  CallList,
  MailboxOverview,
  DownloadList,
  UploadList,
  FilesSent,
  FilesReceived,
  Statistics,
};

// What a report is, for the line under the title of a UTF-8 header: its
// name and the order it was sorted in, UTF-8 texts as the source writes
// them (like the items of the sort menus).
struct ReportDescriptor {
  std::string Name;
  std::string SortOrder;  // "sortiert nach Kosten"; empty when there is no choice
};

// "Mailboxenübersicht, sortiert nach Kosten" (UTF-8).
std::string ReportTitle(const ReportDescriptor& descriptor);

// A section row names the part of a report that follows (the statistics'
// months, weekdays, ...); the forms that list rows on their own skip it.
enum class RowKind : uint8_t { Entry, Subtotal, Rule, Total, Section };

// How a value is written in the text form.
enum class CellFormat : uint8_t {
  Text,      // as it is
  Count,     // right-aligned in its width (5 places unless said)
  Size,      // kilobytes right-aligned in the 5 places from the column on
  Date,      // DD.MM.YY
  Clock,     // a time of day HH:MM:SS
  Duration,  // a duration HH:MM:SS
  Money,     // two decimals, right-aligned in 8 places
};

// The colour a cell has on the screen, from the report colours of the
// scheme; the online time of the call list is always brown.
enum class CellColour : uint8_t { Normal, Colour1, Colour2, Colour3, Colour4, Brown };

// What a field is, for the sinks that name their columns.
enum class FieldName : uint8_t {
  Label,   // "SUMME", "GESAMTSUMME": text form only
  Number,  // the call's number in the log
  Mailbox,
  FileName,
  Date,
  Start,  // the time of day a call began
  Calls,
  Online,  // a duration
  SizeK,
  Cost,    // money, with the units it was priced from
  Units,   // units shown in a column of their own
  Zone,    // the tariff zone a call was priced in
  Tariff,  // the tariff kind of a call
  // The statistics:
  Section,    // the part a row belongs to ("monat", "wochentag", ...)
  PeriodKey,  // the row's month, weekday, hour or tariff as a program reads it
  FilesReceived,
  KbReceived,
  FilesSent,
  KbSent,
  Bar,  // the cost as a bar of block glyphs: text form only
};

struct ReportCell {
  FieldName Name = FieldName::Label;
  CellFormat Format = CellFormat::Text;
  CellColour Colour = CellColour::Normal;
  // The column of the text form, 0 for a field the text form leaves out.
  int16_t Column = 0;
  uint8_t Width = 5;   // Count: the places it is right-aligned in
  Text Str;            // Text: the bytes of the tables (code page 437)
  int64_t Number = 0;  // Count, Size; the units of Money
  CalendarDate Date;   // Date
  ClockTime Time;      // Clock, Duration
  double Money = 0.0;  // Money
};

struct ReportRow {
  RowKind Kind = RowKind::Entry;
  std::vector<ReportCell> Cells;

  // The field of that name (the last one placed), or nullptr.
  const ReportCell* Find(FieldName name) const;
};

// The rows of a report in their order. A row is either kept whole (the
// few subtotals, rules and totals, and the rows of small reports) or made
// again from a compact reference each time it is read, so that a report of
// a million calls holds eight bytes per row, not the row. A made row costs
// its making, so a reader goes through the rows a small number of times,
// reading each into a row it keeps from one to the next (Read, or the
// iterators, which do so).
class ReportRows {
 public:
  // Fills the row, which comes empty (an entry without cells, its cells'
  // room kept from the row read before).
  using Maker = std::function<void(uint64_t reference, ReportRow& row)>;

  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  // The row at the place into the row given, reusing its room.
  void Read(size_t index, ReportRow& row) const;
  ReportRow operator[](size_t index) const;
  ReportRow back() const { return (*this)[size() - 1]; }

  // A row kept whole, at the end.
  void push_back(ReportRow row);
  // A row that the maker makes from the reference, at the end (one of 2^63
  // and above is made at once and kept whole). The maker is set first.
  void PushMade(uint64_t reference);
  void SetMaker(Maker maker) { maker_ = std::move(maker); }
  void reserve(size_t count) { order_.reserve(count); }

  // Goes through the rows, each read into the one row the iterator keeps:
  // a row read lasts until the iterator moves on.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ReportRow;
    using difference_type = std::ptrdiff_t;
    using pointer = const ReportRow*;
    using reference = const ReportRow&;

    const_iterator() = default;
    const_iterator(const ReportRows* rows, size_t index) : rows_(rows), index_(index) {}
    const ReportRow& operator*() const {
      if (readIndex_ != index_) {
        rows_->Read(index_, row_);
        readIndex_ = index_;
      }
      return row_;
    }
    const ReportRow* operator->() const { return &**this; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    void operator++(int) { ++index_; }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const ReportRows* rows_ = nullptr;
    size_t index_ = 0;
    mutable size_t readIndex_ = SIZE_MAX;
    mutable ReportRow row_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  static constexpr uint64_t kKept = uint64_t{1} << 63;
  std::vector<ReportRow> kept_;
  std::vector<uint64_t> order_;  // kKept | place in kept_, or a reference
  Maker maker_;
};

struct ReportTable {
  ReportKind Kind = ReportKind::Overview;
  ColumnHeaderSet Set = ColumnHeaderSet::MailboxOverview;
  ReportDescriptor Descriptor;
  // The sort order's name on the command line ("kosten").
  std::string SortName = "unsortiert";
  ReportRows Rows;  // the last one is the total
};

// Cells of each kind.
ReportCell TextCell(FieldName name, int column, CellColour colour, TextView text);
ReportCell CountCell(FieldName name, int column, CellColour colour, int64_t count, uint8_t width = 5);
ReportCell SizeCell(int column, CellColour colour, uint64_t sizeK);
ReportCell DateCell(int column, CellColour colour, const CalendarDate& date);
ReportCell ClockCell(int column, CellColour colour, const ClockTime& time);
ReportCell DurationCell(int column, CellColour colour, const ClockTime& time);
ReportCell MoneyCell(int column, CellColour colour, double money, int64_t units);

// What a report shows while it prepares its rows: a wait message, and the
// number of each pass of a sort. A front end without a screen shows
// nothing.
class ReportProgress {
 public:
  virtual ~ReportProgress() = default;
  virtual void PleaseWait() {}
  virtual void Counter(uint16_t /*pass*/) {}
};

struct AnalysisTables;
struct Configuration;

// What every report is made from.
struct ReportSource {
  const AnalysisTables& Tables;
  const Configuration& Config;
  ReportProgress& Progress;
};

}  // namespace vlx
