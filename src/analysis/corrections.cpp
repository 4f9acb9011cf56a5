#include "analysis/corrections.h"

#include "base/cp437.h"
#include "base/file_names.h"
#include "ui/input.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr size_t kMessageWidth = 75;
constexpr size_t kPhoneDirectoryNameMax = 40;
constexpr size_t kAnalysedLength = 255;

void BlankRow(Ui& ui, int row, uint8_t fore) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.OutputBack, Text(kMessageWidth, ' '));
}

void Message(Ui& ui, int row, uint8_t fore, std::string_view utf8) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.OutputBack, Cp437(utf8));
}

void BlankStatus(Ui& ui) { ShowStatus(ui, Text(kMessageWidth, ' ')); }

ClockTime ClockOfSeconds(int32_t seconds) {
  return ClockTime{static_cast<uint16_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
                   static_cast<uint8_t>(seconds % 60)};
}

// Asks for the phone directory until a file is found; false when the user
// gives up.
bool AskPhoneDirectoryName(Ui& ui, Text& name) {
  const ColourScheme& c = ui.Colours;
  for (;;) {
    BlankRow(ui, 22, c.OutputColour2);
    Message(ui, 22, c.OutputColour2, "Bitte tragen Sie den Namen der Telefondatei von Veltrano ein.");
    ShowStatus(ui, "Name (incl. Pfad) = ");
    Text text = "VL.FON";
    EditResult result = kEditCancelled;
    EditText(ui, 21, 24, 55, text, result, false);
    if (result == kEditCancelled) continue;
    name = CompleteFileName(text, "VL", ".FON", kPhoneDirectoryNameMax);
    if (FileExists(name)) return true;
    BlankRow(ui, 22, c.OutputColour4);
    WriteAt(ui.Screen, 3, 22, c.OutputColour2, c.OutputBack, "Telefondatei " + name + " existiert nicht.");
    ShowStatus(ui, "Neuer Versuch ?");
    const bool again = AskYesNo(ui);
    BlankRow(ui, 22, c.OutputColour4);
    if (!again) return false;
  }
}

void OfferPhoneDirectoryUpdate(Ui& ui, const AnalysisTables& tables, const Configuration& config) {
  ShowStatus(ui, "Soll die Telefondatei von Veltrano aktualisiert werden ?");
  if (!AskYesNo(ui)) return;
  Text name;
  if (!AskPhoneDirectoryName(ui, name)) return;
  ShowStatusCentred(ui, "bitte warten... Telefondatei wird aktualisiert");
  ui.Machine.Present();
  if (!UpdatePhoneDirectory(tables, config, name)) {
    ShowMessageUntilKey(ui, Cp437("Fehler: Die Telefondatei konnte nicht geändert werden."));
  }
}

}  // namespace

void CheckOnlineTime(Ui& ui, CurrentCallState& call, CorrectionState& corrections, TextFileWriter& scratchLog,
                     uint16_t century) {
  const int32_t old = TimeToSeconds(call.OnlineDuration);
  if (old <= kLongestPlausibleCall) return;
  const ColourScheme& c = ui.Colours;
  BlankRow(ui, 21, c.OutputColour4);
  BlankRow(ui, 22, c.OutputColour4);
  Message(ui, 21, c.OutputColour4, "Die ONLINE-Zeit dieser Verbindung beträgt mehr als 2 Stunden. Dies deutet");
  Message(ui, 22, c.OutputColour4, "auf einen Fehler der USE-Datei. Passen Sie evtl. die ONLINE-Zeit an.");
  ShowStatus(ui, "ONLINE-Zeit =");
  Text text = FormatDuration(call.OnlineDuration);
  EditResult result = kEditCancelled;
  EditDuration(ui, 15, 24, text, result);
  const ClockTime corrected = ParseDuration(text);
  BlankRow(ui, 21, c.OutputColour4);
  BlankRow(ui, 22, c.OutputColour4);
  BlankStatus(ui);
  if (TimeToSeconds(corrected) == old) return;

  const int32_t start = TimeToSeconds(call.OnlineTime);
  call.OfflineTime = ClockOfSeconds((start + TimeToSeconds(corrected)) % 86400);
  call.OnlineDuration = TimeDifference(call.OnlineTime, call.OfflineTime);
  ShowStatus(ui, Cp437("Soll die Änderung in die USE-Datei eingetragen werden ?"));
  if (AskYesNo(ui)) {
    CalendarDate date = call.Date;
    if (TimeToSeconds(call.OfflineTime) < start) NextDay(date);
    const Text stamp = FormatClock(call.OfflineTime) + " " + FormatLogDate(date, century);
    if (scratchLog.IsOpen()) {
      scratchLog.WriteLine(stamp + "  Offline");
      scratchLog.WriteLine(stamp + "  End session");
    }
    corrections.OnlineTimesChanged = true;
  }
  BlankStatus(ui);
}

uint8_t AskTariffZone(Ui& ui, CorrectionState& corrections) {
  const ColourScheme& c = ui.Colours;
  Message(ui, 22, c.OutputColour2, "Die USE-Datei hat keine Tarifzonenangabe über diese Mailbox.");
  ShowStatus(ui, "Tarifzone der Mailbox manuell eintragen = ");
  Text text = "0";
  EditResult result = kEditCancelled;
  EditText(ui, 45, 24, 1, text, result, true);
  BlankRow(ui, 22, c.OutputColour2);
  int32_t zone = 0;
  if (ParseInteger(text, zone) && zone >= 0 && zone <= 9) {
    corrections.ZonesEntered = true;
    return static_cast<uint8_t>(zone);
  }
  return 0;
}

void WriteBack(Ui& ui, const AnalysisTables& tables, const Configuration& config, const CorrectionState& corrections,
               const Text& usageLogName, bool scratchComplete) {
  const ColourScheme& c = ui.Colours;
  BlankRow(ui, 21, c.OutputColour4);
  BlankRow(ui, 22, c.OutputColour4);
  if (corrections.OnlineTimesChanged && corrections.ZonesEntered) {
    Message(ui, 21, c.OutputColour4, "Sie haben gerade ONLINE-Zeiten verändert und auch");
    Message(ui, 22, c.OutputColour4, "neue Tarifzonen für Mailboxen eingetragen.");
  } else if (corrections.OnlineTimesChanged) {
    Message(ui, 21, c.OutputColour4, "Sie haben gerade ONLINE-Zeiten verändert.");
  } else {
    Message(ui, 22, c.OutputColour4, "Sie haben gerade neue Tarifzonen für Mailboxen eingetragen.");
  }
  ShowStatus(ui, "Soll die USE-Datei aktualisiert werden ?");
  if (AskYesNo(ui)) {
    ShowStatusCentred(ui, "bitte warten... USE-Datei wird aktualisiert");
    ui.Machine.Present();
    // Only a complete copy may replace the log; otherwise it stays as it is.
    if (!scratchComplete || !ReplaceFileWithCopy(usageLogName, kScratchLogName)) {
      ShowMessageUntilKey(ui, Cp437("Fehler: Die USE-Datei konnte nicht aktualisiert werden, sie bleibt unverändert."));
    }
  }
  if (corrections.ZonesEntered) OfferPhoneDirectoryUpdate(ui, tables, config);
  EraseFile(kScratchLogName);
  ClearStatus(ui);
}

bool UpdatePhoneDirectory(const AnalysisTables& tables, const Configuration& config, const Text& directoryName) {
  TextFileReader directory;
  TextFileWriter scratch;
  if (!directory.Open(directoryName)) return false;
  if (!scratch.Create(kScratchDirectoryName)) return false;
  const char separator = config.ZoneSeparator.empty() ? ' ' : config.ZoneSeparator[0];
  std::string line;
  while (directory.ReadLine(line)) {
    // Only the first 255 characters are looked at; the line is kept whole.
    const std::string_view analysed(line.data(), std::min(line.size(), kAnalysedLength));
    const MailboxRecord* match = nullptr;
    for (uint16_t n = 1; n <= tables.MailboxCount; ++n) {
      const MailboxRecord& mailbox = tables.Mailbox(n);
      // A name of blanks only (from a Connect line too short to hold one)
      // names no entry: it would match every line with a run of blanks.
      if (TrimBlanks(mailbox.Name).empty()) continue;
      if (analysed.find(mailbox.Name) != std::string_view::npos) match = &mailbox;
    }
    if (match != nullptr) {
      if (line.size() >= 29) line[28] = separator;
      if (line.size() >= 30) line[29] = static_cast<char>('0' + match->TariffZone % 10);
    }
    scratch.WriteLine(line);
  }
  const bool readOk = !directory.Failed();
  directory.Close();
  const bool written = scratch.Close();
  const bool replaced = readOk && written && ReplaceFileWithCopy(directoryName, kScratchDirectoryName);
  EraseFile(kScratchDirectoryName);
  return replaced;
}

}  // namespace vlx
