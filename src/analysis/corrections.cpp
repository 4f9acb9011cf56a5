/*
 * Puts the questions that mend a usage log to the user and does the file rewriting behind them.
 * BeginUsageLogCopy opens the scratch copy; CheckOnlineTime and AskTariffZone then ask during the
 * reading and set the flags in CorrectionState. WriteBack reads these flags to choose its message
 * and its offers, and UpdatePhoneDirectory carries the zones from the mailbox table into the phone
 * directory. The messages share screen rows 21 and 22, so the dialogues blank these rows around
 * their use.
 */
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

// Overwrites all 75 columns from column 3 on. Message passes on only its own text, so a row that
// may hold a longer one is blanked first.
void BlankRow(Ui& ui, int row, uint8_t fore) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.OutputBack, Text(kMessageWidth, ' '));
}

void Message(Ui& ui, int row, uint8_t fore, std::string_view utf8) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.OutputBack, Cp437(utf8));
}

void BlankStatus(Ui& ui) { ShowStatus(ui, Text(kMessageWidth, ' ')); }

// The hours are not wrapped at 24, so a time of day must be reduced to less than 86400 seconds
// before the call. 9000 gives 2 hours, 150 % 60 = 30 minutes and 0 seconds.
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
    // A cancelled entry asks again with the default name; the way to give up is to answer No after
    // a name that was not found.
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
  const FileStatus status = UpdatePhoneDirectory(tables, config, name);
  if (status != FileStatus::Done) ShowMessageUntilKey(ui, FileStatusText(status, "Telefondatei"));
}

}  // namespace

// The order matters: the scratch file is created from Target.Path, which PrepareRewrite has to
// fill first. Should the creation fail, Writable changes from Done to NoScratch, so Done
// afterwards means that both steps worked.
void BeginUsageLogCopy(UsageLogCopy& copy, const Text& usageLogName) {
  copy.Scratch.Remove();
  copy.Writable = PrepareRewrite(usageLogName, copy.Target);
  if (copy.Writable == FileStatus::Done && !copy.Scratch.Create(copy.Target.Path, ".use")) {
    copy.Writable = FileStatus::NoScratch;
  }
}

// Works in seconds throughout. The start of the call stays fixed; a corrected duration moves
// OfflineTime, and OnlineDuration is then derived again from the two clock times so that the three
// fields agree. Up to exactly 7200 seconds nothing is asked.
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
  // The same duration, even if typed differently, counts as no correction: neither the call nor
  // the flags are touched.
  if (TimeToSeconds(corrected) == old) return;

  const int32_t start = TimeToSeconds(call.OnlineTime);
  // The remainder keeps the end within one day. A start at 23:00:00 (82800) with a corrected
  // duration of 1:30:00 (5400) gives 88200, less 86400 is 1800, so the call ends at 00:30:00.
  call.OfflineTime = ClockOfSeconds((start + TimeToSeconds(corrected)) % 86400);
  call.OnlineDuration = TimeDifference(call.OnlineTime, call.OfflineTime);
  if (!scratchLog.IsOpen()) {
    // The log cannot take the change; the write-back says why.
    corrections.OnlineTimesChanged = true;
    return;
  }
  ShowStatus(ui, Cp437("Soll die Änderung in die USE-Datei eingetragen werden ?"));
  if (AskYesNo(ui)) {
    CalendarDate date = call.Date;
    // An end earlier in the day than the start means that the call ran past midnight, so the stamp
    // needs the following date.
    if (TimeToSeconds(call.OfflineTime) < start) NextDay(date);
    const Text stamp = FormatClock(call.OfflineTime) + " " + FormatLogDate(date, century);
    scratchLog.EndOpenLine();
    scratchLog.WriteLine(stamp + "  Offline");
    scratchLog.WriteLine(stamp + "  End session");
    // Set only once the lines are written. After a No the call keeps its corrected times in
    // memory, but this correction gives no reason to replace the log.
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
  // Input that is not a number from 0 to 9 yields zone 0 and leaves the flag alone. An accepted 0,
  // which is also the default, does set ZonesEntered, so the phone directory is offered later.
  if (ParseInteger(text, zone) && zone >= 0 && zone <= 9) {
    corrections.ZonesEntered = true;
    return static_cast<uint8_t>(zone);
  }
  return 0;
}

// Expects at least one of the two flags to be set: the last branch of the message does not test
// ZonesEntered but takes it for granted.
void WriteBack(Ui& ui, const AnalysisTables& tables, const Configuration& config, const CorrectionState& corrections,
               UsageLogCopy& copy, const ReadRecord& read, bool copyComplete) {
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
  if (copy.Writable != FileStatus::Done) {
    // A log that cannot be rewritten is not offered for it.
    ShowMessageUntilKey(ui, FileStatusText(copy.Writable, "USE-Datei"));
  } else {
    ShowStatus(ui, "Soll die USE-Datei aktualisiert werden ?");
    if (AskYesNo(ui)) {
      ShowStatusCentred(ui, "bitte warten... USE-Datei wird aktualisiert");
      ui.Machine.Present();
      // Only a complete copy may replace the log; otherwise it stays as it is.
      const FileStatus status =
          copyComplete ? CommitRewrite(copy.Target, copy.Scratch, &read) : FileStatus::Failed;
      if (status == FileStatus::Failed) {
        ShowMessageUntilKey(ui, Cp437("Fehler: Die USE-Datei konnte nicht aktualisiert werden, sie bleibt unverändert."));
      } else if (status != FileStatus::Done) {
        ShowMessageUntilKey(ui, FileStatusText(status, "USE-Datei", copy.Scratch.Path()));
      }
    }
  }
  // Independent of what became of the log: the zones come from the tables in memory, so they can
  // go into the phone directory even when the log was not or could not be replaced.
  if (corrections.ZonesEntered) OfferPhoneDirectoryUpdate(ui, tables, config);
  copy.Scratch.Remove();
  ClearStatus(ui);
}

FileStatus UpdatePhoneDirectory(const AnalysisTables& tables, const Configuration& config, const Text& directoryName) {
  // Only the first character of the configured separator is used, as it has a single column to
  // fill; an empty setting gives a blank.
  const char separator = config.ZoneSeparator.empty() ? ' ' : config.ZoneSeparator[0];
  return RewriteFile(directoryName, ".fon", [&](TextFileReader& directory, TextFileWriter& out) {
    std::string line;
    while (directory.ReadLine(line, kLineLimit)) {
      // Only the first 255 characters are looked at; the line is kept whole.
      const MailboxRecord* match = nullptr;
      // Mailboxes are numbered from 1. The loop covers every allocated record, not just the used
      // ones; unused records have an empty name and drop out at the blank test.
      for (uint16_t n = 1; n <= tables.MailboxCount; ++n) {
        const MailboxRecord& mailbox = tables.Mailbox(n);
        // A name of blanks only (from a Connect line too short to hold one)
        // names no entry: it would match every line with a run of blanks.
        if (TrimBlanks(mailbox.Name).empty()) continue;
        // There is no break, so if several names occur in the line, the mailbox with the highest
        // number decides the zone.
        if (line.find(mailbox.Name) != std::string::npos) match = &mailbox;
      }
      if (match != nullptr) {
        // Index 28 is column 29 for the separator and index 29 is column 30 for the digit. The
        // line is never lengthened: one of 29 characters gets the separator alone, a shorter one
        // stays as it is.
        if (line.size() >= 29) line[28] = separator;
        if (line.size() >= 30) line[29] = static_cast<char>('0' + match->TariffZone % 10);
      }
      if (!out.Write(line) || !directory.FinishLine(out)) return false;
    }
    return true;
  });
}

}  // namespace vlx
