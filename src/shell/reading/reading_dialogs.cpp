/*
 * Shows the reading of the usage log on the screen and asks the user what the log leaves open.
 * ReadUsageLogOnScreen runs the reading and then decides whether WriteBack may offer to store the
 * corrections. ScreenReadingListener passes figures on to the progress panel and turns questions
 * of the reading into AskTariffZone and AskLongCall. The dialogs share rows 21 and 22 and the
 * status line, and blank what they wrote there. Failures are posted as status messages.
 */
#include "shell/reading/reading_dialogs.h"

#include "base/cp437.h"
#include "base/file_names.h"
#include "shell/reading/progress_panel.h"
#include "ui/input.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// From column 3 this reaches column 77. Message writes no more than its text, so a row is blanked
// with this width to leave no rest of a longer message.
constexpr size_t kMessageWidth = 75;
constexpr size_t kPhoneDirectoryNameMax = 40;

void BlankRow(Ui& ui, int row, uint8_t fore) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.OutputBack, Text(kMessageWidth, ' '));
}

void Message(Ui& ui, int row, uint8_t fore, TextView text) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.OutputBack, text);
}

void BlankStatus(Ui& ui) { ShowStatus(ui, Text(kMessageWidth, ' ')); }

// Asks for the phone directory until a file is found; false when the user
// gives up.
bool AskPhoneDirectoryName(Ui& ui, Text& name) {
  const ColourScheme& c = ui.Colours;
  for (;;) {
    BlankRow(ui, 22, c.OutputColour2);
    Message(ui, 22, c.OutputColour2, "Bitte tragen Sie den Namen der Telefondatei von Veltrano ein."_cp);
    ShowStatus(ui, "Name (incl. Pfad) = "_cp);
    Text text = "VL.FON"_cp;
    EditResult result = kEditCancelled;
    EditText(ui, 21, 24, 55, text, result, false);
    // A cancelled field is asked again; the way out is to answer no after a name that was not
    // found.
    if (result == kEditCancelled) continue;
    name = CompleteFileName(text, "VL"_cp, ".FON"_cp, kPhoneDirectoryNameMax);
    // The name has been overwritten by now even if no such file exists, so a caller may use it
    // only when the result is true.
    if (FileExists(name)) return true;
    BlankRow(ui, 22, c.OutputColour4);
    WriteAt(ui.Screen, 3, 22, c.OutputColour2, c.OutputBack, "Telefondatei "_cp + name + " existiert nicht."_cp);
    ShowStatus(ui, "Neuer Versuch ?"_cp);
    const bool again = AskYesNo(ui);
    BlankRow(ui, 22, c.OutputColour4);
    if (!again) return false;
  }
}

void OfferPhoneDirectoryUpdate(Ui& ui, const AnalysisTables& tables, const Configuration& config) {
  ShowStatus(ui, "Soll die Telefondatei von Veltrano aktualisiert werden ?"_cp);
  if (!AskYesNo(ui)) return;
  Text name;
  if (!AskPhoneDirectoryName(ui, name)) return;
  ShowStatusCentred(ui, "bitte warten... Telefondatei wird aktualisiert"_cp);
  // Brings the waiting message to the screen before the update, which draws nothing itself until
  // it returns.
  ui.Machine.Present();
  const FileStatus status = UpdatePhoneDirectory(tables, config, name);
  // Success is silent; the status line gets a message only for a failure.
  if (status != FileStatus::Done) PostStatusMessage(ui, FileStatusText(status, "Telefondatei"));
}

// Lets the corrected copy replace the log's contents, in the same file and
// only while no other program holds it open; the user may try again then.
void CommitCorrectedLog(Ui& ui, UsageLogCopy& copy, const ReadRecord& read, bool copyComplete) {
  // The loop repeats in one case only: the log is in use and the user wants another try. Every
  // other outcome reaches the return at its end.
  for (;;) {
    ShowStatusCentred(ui, "bitte warten... USE-Datei wird aktualisiert"_cp);
    ui.Machine.Present();
    // Starts as false for each try, so a doubt from an earlier try does not show up in the last
    // message.
    bool openCheckWeak = false;
    // Only a complete copy may replace the log; otherwise it stays as it is.
    const FileStatus status =
        copyComplete ? CommitSoleRewrite(copy.Target, copy.Scratch, read, openCheckWeak) : FileStatus::Failed;
    if (status == FileStatus::InUse) {
      ShowStatus(ui, "USE-Datei von anderem Programm geöffnet. Neuer Versuch ?"_cp);
      if (AskYesNo(ui)) continue;
      PostStatusMessage(ui, FileStatusText(status, "USE-Datei"));
    } else if (status == FileStatus::Failed) {
      PostStatusMessage(ui, "Fehler: Die USE-Datei konnte nicht aktualisiert werden, sie bleibt unverändert."_cp);
    } else if (status != FileStatus::Done) {
      PostStatusMessage(ui, FileStatusText(status, "USE-Datei"));
    } else if (openCheckWeak) {
      PostStatusMessage(ui, "USE-Datei aktualisiert; ob sie sonst jemand offen hielt, war kaum prüfbar."_cp);
    }
    return;
  }
}

}  // namespace

LongCallAnswer AskLongCall(Ui& ui, const CurrentCallState& call, bool logWritable) {
  // Starts as "nothing changed": the duration as read, and no entry into the log.
  LongCallAnswer answer{call.OnlineDuration, false};
  const ColourScheme& c = ui.Colours;
  BlankRow(ui, 21, c.OutputColour4);
  BlankRow(ui, 22, c.OutputColour4);
  Message(ui, 21, c.OutputColour4, "Die ONLINE-Zeit dieser Verbindung beträgt mehr als 2 Stunden. Dies deutet"_cp);
  Message(ui, 22, c.OutputColour4, "auf einen Fehler der USE-Datei. Passen Sie evtl. die ONLINE-Zeit an."_cp);
  ShowStatus(ui, "ONLINE-Zeit ="_cp);
  Text text = FormatDuration(call.OnlineDuration);
  EditResult result = kEditCancelled;
  EditDuration(ui, 15, 24, text, result);
  const ClockTime corrected = ParseDuration(text);
  BlankRow(ui, 21, c.OutputColour4);
  BlankRow(ui, 22, c.OutputColour4);
  BlankStatus(ui);
  // Compared in seconds, so a time typed differently but equal in length counts as unchanged and
  // raises no question.
  if (TimeToSeconds(corrected) == TimeToSeconds(call.OnlineDuration)) return answer;
  // The corrected time is returned in any case, even when the log cannot take it or the user
  // declines the entry. IntoTheLog alone tells whether it is meant for the file.
  answer.Duration = corrected;
  // A log that cannot take the change is not offered it; the write-back
  // says why.
  if (!logWritable) return answer;
  ShowStatus(ui, "Soll die Änderung in die USE-Datei eingetragen werden ?"_cp);
  answer.IntoTheLog = AskYesNo(ui);
  BlankStatus(ui);
  return answer;
}

std::optional<uint8_t> AskTariffZone(Ui& ui) {
  const ColourScheme& c = ui.Colours;
  Message(ui, 22, c.OutputColour2, "Die USE-Datei hat keine Tarifzonenangabe über diese Mailbox."_cp);
  ShowStatus(ui, "Tarifzone der Mailbox manuell eintragen = "_cp);
  Text text = "0"_cp;
  EditResult result = kEditCancelled;
  EditText(ui, 45, 24, 1, text, result, true);
  BlankRow(ui, 22, c.OutputColour2);
  int32_t zone = 0;
  // "7" gives zone 7. Text that is no number gives no zone, which the caller can tell from a typed
  // 0.
  if (ParseInteger(text, zone) && zone >= 0 && zone <= 9) return static_cast<uint8_t>(zone);
  return std::nullopt;
}

void ScreenReadingListener::LineRead(const AnalysisTables& tables, TextView line) {
  // The figures are taken at every line and drawn only when the screen is
  // shown.
  TakeProgress(figures_, tables, line);
  taken_ = true;
  // Drawing at every line would slow the reading of a long log, so most calls may end here with
  // the figures merely stored.
  if (!ui_.Machine.PresentDue()) return;
  ShowFigures();
  ui_.Machine.Present();
}

void ScreenReadingListener::LinePassedOver() { ui_.Machine.PresentThrottled(); }

void ScreenReadingListener::ShowFigures() {
  // Keeps the panel from showing figures that LineRead has not filled yet, for instance when a
  // question comes before the first line.
  if (taken_) ShowProgress(ui_, figures_);
}

// The last lines may have come between two drawings, so the final figures are written once more.
void ScreenReadingListener::ReadingEnded() { ShowFigures(); }

void ScreenReadingListener::MailboxCalled(TextView name) { ShowMailboxName(ui_, name); }

std::optional<uint8_t> ScreenReadingListener::ZoneFor(TextView) {
  // Brings the panel up to date before the dialog waits for a key; otherwise it would show figures
  // from some lines earlier. LongCall and LimitReached do the same.
  ShowFigures();
  return AskTariffZone(ui_);
}

LongCallAnswer ScreenReadingListener::LongCall(const CurrentCallState& call, bool logWritable) {
  ShowFigures();
  return AskLongCall(ui_, call, logWritable);
}

void ScreenReadingListener::LimitReached(const AnalysisTables& tables) {
  ShowFigures();
  switch (tables.LimitHit) {
    case TableLimit::Memory:
      // Without a memory object there is no budget to name, and 0 is shown.
      ShowMessageUntilKey(ui_, "Speichergrenze "_cp +
                                   MemoryText(tables.Memory != nullptr ? tables.Memory->Budget() : 0) +
                                   " erreicht, Datei abgeschnitten. Mehr: --memory (SPACE)"_cp);
      break;
    case TableLimit::Mailboxes:
      ShowMessageUntilKey(ui_, "Mehr als "_cp + DecimalText(tables.MailboxLimit) +
                                   " Mailboxen (AM): Datei hier abgeschnitten. (SPACE)"_cp);
      break;
    default:
      ShowMessageUntilKey(ui_, "Die Datei ist zu groß und wird hier abgeschnitten. (SPACE)"_cp);
      break;
  }
}

void ReadUsageLogOnScreen(Ui& ui, UsageLogReading& reading) {
  ReadUsageLog(reading);
  const CorrectionState& corrections = reading.Corrections;
  // With several logs a correction is reported as not saved. With a single log WriteBack is
  // offered, unless a limit stopped the reading, for then the end of the log was not reached.
  if (!reading.FurtherLogs.empty()) {
    // Several logs are read for the reports only.
    if (corrections.OnlineTimesChanged || corrections.ZonesEntered) {
      PostStatusMessage(ui, "Mehrere USE-Dateien: die Korrekturen werden nicht gespeichert."_cp);
    }
  } else if ((corrections.OnlineTimesChanged || corrections.ZonesEntered) && !reading.StoppedByLimit) {
    WriteBack(ui, reading.Tables, reading.Config, corrections, reading.Copy, reading.Read, reading.CopyComplete);
  }
  // Stands outside the branches so that the scratch file goes on every path. After WriteBack this
  // is the second Remove, so Remove must bear being called twice.
  reading.Copy.Scratch.Remove();
}

void DrawEmptyWorkArea(Ui& ui, bool firstTime) {
  // The first time the whole screen is prepared, with the top row in the menu colour. Later calls
  // leave the top row alone and renew the work area, status and bottom line.
  if (firstTime) {
    HideCursor(ui.Screen);
    FillScreen(ui.Screen, ui.Colours.OutputBack);
    ClearArea(ui.Screen, 1, 1, kScreenColumns, 1, ui.Colours.MenuBack);
  }
  DrawWorkAreaFrame(ui.Screen, ui.Colours.OutputNormal, ui.Colours.OutputBack);
  ClearStatus(ui);
  ShowBottomLine(ui);
}

void WriteBack(Ui& ui, const AnalysisTables& tables, const Configuration& config, const CorrectionState& corrections,
               UsageLogCopy& copy, const ReadRecord& read, bool copyComplete) {
  const ColourScheme& c = ui.Colours;
  BlankRow(ui, 21, c.OutputColour4);
  BlankRow(ui, 22, c.OutputColour4);
  // Expects at least one of the two flags to be set, as ReadUsageLogOnScreen ensures; the last
  // branch takes new zones for granted.
  if (corrections.OnlineTimesChanged && corrections.ZonesEntered) {
    Message(ui, 21, c.OutputColour4, "Sie haben gerade ONLINE-Zeiten verändert und auch"_cp);
    Message(ui, 22, c.OutputColour4, "neue Tarifzonen für Mailboxen eingetragen."_cp);
  } else if (corrections.OnlineTimesChanged) {
    Message(ui, 21, c.OutputColour4, "Sie haben gerade ONLINE-Zeiten verändert."_cp);
  } else {
    Message(ui, 22, c.OutputColour4, "Sie haben gerade neue Tarifzonen für Mailboxen eingetragen."_cp);
  }
  if (copy.Writable != FileStatus::Done) {
    // A log that cannot be rewritten is not offered for it.
    PostStatusMessage(ui, FileStatusText(copy.Writable, "USE-Datei"));
  } else {
    ShowStatus(ui, "Soll die USE-Datei aktualisiert werden ?"_cp);
    if (AskYesNo(ui)) CommitCorrectedLog(ui, copy, read, copyComplete);
  }
  // Offered whatever became of the log, so the zones entered can still be kept in the phone
  // directory when the log is not writable or the user declined.
  if (corrections.ZonesEntered) OfferPhoneDirectoryUpdate(ui, tables, config);
  // Must come after CommitCorrectedLog, which takes the corrected contents from the scratch file.
  copy.Scratch.Remove();
  ClearStatus(ui);
}

}  // namespace vlx
