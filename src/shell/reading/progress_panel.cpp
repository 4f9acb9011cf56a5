/*
 * Draws the counters of the log reading in two parts. DrawProgressPanel writes the fixed labels
 * and maxima once; after that TakeProgress copies the changing figures out of the tables and
 * ShowProgress writes them into the panel. The split lets a caller take figures often and draw
 * them seldom. The table kRows ties label, counter and screen row together by position.
 */
#include "shell/reading/progress_panel.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "ui/screen.h"

namespace vlx {
namespace {

constexpr int kFirstCounterRow = 7;
// The longest label has 44 characters and starts in column 3, so it ends in column 46. A counter
// fills columns 50 to 56, before the maximum in column 60.
constexpr int kCounterColumn = 50;
constexpr int kCapacityColumn = 60;
constexpr int kLineRow = 18;
constexpr int kNameRow = 19;

struct PanelRow {
  TextView Label;
  EntryNumber (*Counter)(const AnalysisTables& tables);
};

// The position here is also the index into ProgressFigures::Counters and the case number in
// Capacity, so a row moved or added must be changed there as well. With fewer rows than counters,
// the last entries would hold null function pointers, which TakeProgress calls.
constexpr std::array<PanelRow, std::tuple_size_v<decltype(ProgressFigures::Counters)>> kRows = {{
    {"Anzahl Mailboxen :"_cp, [](const AnalysisTables& t) { return t.MailboxesUsed; }},
    {"Anzahl aller Anrufe :"_cp, [](const AnalysisTables& t) { return t.CallTotal; }},
    {"Max. Anzahl der Anrufe pro Mailbox :"_cp,
     [](const AnalysisTables& t) { return t.Statistics.MaxCallsPerMailbox; }},
    {"Anzahl aller Downloads :"_cp, [](const AnalysisTables& t) { return t.DownloadsUsed; }},
    {"Max. Anzahl der Downloads aus einer Mailbox:"_cp,
     [](const AnalysisTables& t) { return t.Statistics.MaxDownloadsPerMailbox; }},
    {"Anzahl aller Uploads :"_cp, [](const AnalysisTables& t) { return t.UploadsUsed; }},
    {"Max. Anzahl der gleichen Uploads :"_cp, [](const AnalysisTables& t) { return t.Statistics.MaxSameUploads; }},
    {"Max. Anzahl der Uploads in eine Mailbox :"_cp,
     [](const AnalysisTables& t) { return t.Statistics.MaxUploadsPerMailbox; }},
}};

// The classic capacity of a row.
EntryNumber Capacity(const AnalysisTables& tables, size_t row) {
  // Cases follow the order of kRows; the default serves the last row, number 7.
  switch (row) {
    case 0:
      return tables.MailboxCount;
    case 1:
      return kMaxCalls;
    case 2:
      return kMaxCallsPerMailbox;
    case 3:
      return kMaxDownloadEntries;
    case 4:
      return kMaxDownloadsPerMailbox;
    case 5:
      return tables.UploadCount;
    case 6:
      return kMaxSendingsPerFile;
    default:
      return kMaxUploadsPerMailbox;
  }
}

// The maximum column: the classic capacities, or what limits the growing
// tables (AM for the mailboxes, else the memory ceiling).
Text MaximumText(const AnalysisTables& tables, size_t row) {
  if (tables.Classic) return "(MAX:"_cp + PadLeft(DecimalText(Capacity(tables, row)), 4) + ")"_cp;
  // A MailboxLimit of 0 means that none is set. A limit of 50 shows as "(MAX:  50)".
  if (row == 0 && tables.MailboxLimit != 0) return "(MAX:"_cp + PadLeft(DecimalText(tables.MailboxLimit), 4) + ")"_cp;
  return "(Speicher)"_cp;
}

// A counter right-aligned in seven characters.
void WriteCounter(Ui& ui, int row, EntryNumber value) {
  char digits[7];
  int i = 7;
  // Fills the digits from the right: 1234 becomes three blanks and "1234". The loop runs at least
  // once, so 0 shows as "0". The fixed width overwrites the number before, and the test of i keeps
  // the index inside the array.
  do {
    digits[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i > 0);
  while (i > 0) digits[--i] = ' ';
  WriteAt(ui.Screen, kCounterColumn, row, ui.Colours.OutputNormal, ui.Colours.OutputBack,
          TextView::OfBytes(std::string_view(digits, sizeof digits)));
}

}  // namespace

void DrawProgressPanel(Ui& ui, const AnalysisTables& tables) {
  const ColourScheme& c = ui.Colours;
  for (size_t i = 0; i < kRows.size(); ++i) {
    const int row = kFirstCounterRow + static_cast<int>(i);
    WriteAt(ui.Screen, 3, row, c.OutputColour2, c.OutputBack, kRows[i].Label);
    WriteAt(ui.Screen, kCapacityColumn, row, c.OutputNormal, c.OutputBack, MaximumText(tables, i));
  }
  WriteAt(ui.Screen, 3, kLineRow, c.OutputColour2, c.OutputBack, "Uhrzeit und Datum des bearbeiteten Anrufes :"_cp);
  WriteAt(ui.Screen, 3, kNameRow, c.OutputColour2, c.OutputBack, "MAILBOX-Name :"_cp);
}

void TakeProgress(ProgressFigures& figures, const AnalysisTables& tables, TextView line) {
  for (size_t i = 0; i < kRows.size(); ++i) figures.Counters[i] = kRows[i].Counter(tables);
  // Longer text is cut to the 17 characters of the buffer. Since the characters are copied, the
  // figures can be shown after the caller's line is gone.
  figures.LineLength = static_cast<uint8_t>(std::min(line.size(), figures.Line.size()));
  std::copy_n(line.begin(), figures.LineLength, figures.Line.begin());
}

void ShowProgress(Ui& ui, const ProgressFigures& figures) {
  const ColourScheme& c = ui.Colours;
  // Writes LineLength characters, because the rest of the buffer may still hold an earlier, longer
  // line.
  WriteAt(ui.Screen, kCounterColumn, kLineRow, c.OutputNormal, c.OutputBack,
          TextView::OfBytes(std::string_view(figures.Line.data(), figures.LineLength)));
  for (size_t i = 0; i < kRows.size(); ++i) {
    WriteCounter(ui, kFirstCounterRow + static_cast<int>(i), figures.Counters[i]);
  }
}

void ShowMailboxName(Ui& ui, TextView name) {
  WriteAt(ui.Screen, 18, kNameRow, ui.Colours.OutputNormal, ui.Colours.OutputBack, name);
}

}  // namespace vlx
