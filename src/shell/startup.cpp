#include "shell/startup.h"

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/rewrite_journal.h"
#include "base/text_file.h"
#include "base/version.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/config/config_file.h"
#include "shell/main_menu.h"
#include "shell/reading/progress_panel.h"
#include "shell/reading/reading_dialogs.h"
#include "shell/reports/output_channel.h"
#include "ui/input.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr char kTriangle = '\x10';

void ConsoleTitleLines(ProgramState& state) { state.Machine.ConsoleWrite(ProgramTitleText() + "\n\n"_cp); }

}  // namespace

int32_t SecondsSinceMidnight(Platform& machine) {
  const LocalDateTime now = machine.Now();
  return now.Hour * 3600 + now.Minute * 60 + now.Second;
}

int32_t SecondsInUse(int32_t startSeconds, int32_t endSeconds) {
  int32_t d = endSeconds - startSeconds;
  if (d < 0) d += 86400;
  return d;
}

Text TimeInUseText(int32_t seconds) {
  const int32_t h = seconds / 3600;
  const int32_t m = (seconds / 60) % 60;
  const int32_t s = seconds % 60;
  // One, or more with "n".
  const auto amount = [](int32_t n, TextView unit) {
    return DecimalText(n) + ' ' + unit + (n != 1 ? TextView("n"_cp) : TextView());
  };
  Text text = "Sie haben das Programm für "_cp;
  if (h != 0) text += amount(h, "Stunde"_cp);
  if (m != 0) {
    if (h != 0) text += " , "_cp;
    text += amount(m, "Minute"_cp);
  }
  if (h + m != 0) text += " und "_cp;
  text += amount(s, "Sekunde"_cp) + " geladen."_cp;
  return text;
}

void ShowTitle(ProgramState& state) {
  const Text title = WorkAreaTitle();
  WriteAt(state.Screen.Screen, CentredColumn(title), 3, state.Screen.Colours.OutputColour2,
          state.Screen.Colours.OutputBack, title);
}

Text TableStatusText(const AnalysisTables& t) {
  if (t.Classic) {
    return "Freier Speicher: "_cp + DecimalText(t.FreeMemoryAtStart) + " Bytes. Bearbeitung: "_cp +
           DecimalText(t.MailboxCount) + " Mailboxen , "_cp + DecimalText(t.UploadCount) + " Uploads"_cp;
  }
  // The growing tables take memory as the log needs it: what there is to
  // take, and the limit the user set.
  const Text mailboxes = t.MailboxLimit == 0 ? Text("Mailboxen unbegrenzt"_cp)
                                             : "höchstens "_cp + DecimalText(t.MailboxLimit) + " Mailboxen (AM)"_cp;
  return "Speichergrenze: "_cp + MemoryText(t.Memory != nullptr ? t.Memory->Budget() : 0) + " (--memory). "_cp +
         mailboxes;
}

void ShowStatusScreen(ProgramState& state) {
  Ui& ui = state.Screen;
  const ColourScheme& c = ui.Colours;
  ShowTitle(state);
  DrawFrame(ui.Screen, 2, 17, 79, 21, c.OutputNormal, c.OutputBack, LineStyle::Single, LineStyle::Single);
  const AnalysisTables& t = state.Tables;
  WriteAt(ui.Screen, 4, 18, c.OutputColour4, c.OutputBack, TableStatusText(t));
  const HolidayState& h = state.Holidays;
  if (h.HolidayFileMissing) {
    WriteAt(ui.Screen, 4, 19, c.OutputColour3, c.OutputBack,
            "Feiertagsdatei : "_cp + ShownFileName(h.HolidayFileName) + " nicht gefunden."_cp);
    WriteAt(ui.Screen, 4, 20, c.OutputColour3, c.OutputBack,
            "Falls erforderlich, Datei mit Feiertage/Automatisch neu erzeugen."_cp);
  } else {
    WriteAt(ui.Screen, 4, 19, c.OutputColour3, c.OutputBack, "Feiertagsdatei wurde gefunden :"_cp);
    WriteAt(ui.Screen, 4, 20, c.OutputColour2, c.OutputBack, h.HolidayStatusText);
  }
}

void FatalExit(ProgramState& state) {
  state.Machine.ConsoleWrite(Text(1, kTriangle) + " Programm Abbruch\n\n"_cp);
  state.Machine.Exit(1);
}

namespace {

constexpr int kUsageLogFieldWidth = 60;

// Asks for the usage log until it can be opened; false when the user
// cancels the prompt or gives up.
bool AskForUsageLog(ProgramState& state, TextFileReader& log) {
  Ui& ui = state.Screen;
  const ColourScheme& c = ui.Colours;
  ClearArea(ui.Screen, 2, 22, 79, 22, c.OutputBack);
  WriteAt(ui.Screen, 3, 22, c.OutputNormal, c.OutputBack,
          "Bitte geben Sie Dateinamen der USE-Datei ein. Format [LW:\\PFAD\\NAME.EXT]"_cp);
  // A log named with --log is offered in place of the configured one.
  const std::vector<Text> offered = UsageLogsToRead(state.Shell.CommandLineLogs, state.Config);
  Text name = state.Shell.CommandLineLogs.empty() || state.Shell.LogsRead.empty() ? offered.front()
                                                                                  : state.Shell.LogsRead.front();
  for (;;) {
    ShowStatus(ui, "Dateiname = "_cp);
    EditResult result = kEditCancelled;
    EditFileName(ui, 15, 24, kUsageLogFieldWidth, name, result);
    if (result == kEditCancelled) return false;
    // The configuration keeps a name typed, never the one of --log.
    const bool commandLineName = !state.Shell.CommandLineLogs.empty() && name == offered.front();
    // A name for the configuration is kept in 40 characters: a longer one
    // is refused, and the field offers it again for shortening rather than
    // opening a cut name. The name of --log has no such limit (but with the
    // classic tables).
    if (name.size() > kUsageLogNameMax && (!commandLineName || state.Config.Classic)) {
      ShowStatus(ui, "Der Name ist zu lang (höchstens 40 Zeichen).  Nochmal ?"_cp);
      if (!AskYesNo(ui)) return false;
      continue;
    }
    if (!commandLineName) state.Config.UsageLogName = name;
    state.Shell.LogsRead = {name};
    if (log.Open(name)) break;
    ShowStatus(ui, "Datei "_cp + name + " nicht gefunden !  Nochmal ?"_cp);
    if (!AskYesNo(ui)) return false;
  }
  ClearArea(ui.Screen, 2, 22, 79, 22, c.OutputBack);
  return true;
}

}  // namespace

void AnalysisCycle(ProgramState& state) {
  Ui& ui = state.Screen;
  ShellState& shell = state.Shell;
  shell.ReadAgain = false;
  PrepareTables(state.Tables, state.Machine.Memory(), {state.Config.Classic, MailboxLimit(state.Config)},
                shell.FirstCycle);
  DrawEmptyWorkArea(ui, shell.FirstCycle);
  if (!TablesUsable(state.Tables)) {
    FillScreen(ui.Screen, 0);
    ConsoleTitleLines(state);
    state.Machine.ConsoleWrite(Text(1, kTriangle) + " FEHLER: Zu wenig Speicherplatz ("_cp +
                               DecimalText(state.Tables.FreeMemoryAtStart) + " Bytes) zur Bearbeitung vorhanden\n"_cp);
    FatalExit(state);
  }
  DrawWorkAreaFrame(ui.Screen, ui.Colours.OutputNormal, ui.Colours.OutputBack);
  if (shell.FirstCycle) ShowStatusScreen(state);
  TextFileReader log;
  const bool asked = shell.ReadWithoutAsking;
  shell.ReadWithoutAsking = false;
  // Several logs named are read each time without asking; one named is
  // offered at the prompt and, once read, read again without asking. A
  // name longer than the prompt's field is read without asking too (the
  // classic tables refuse it at the prompt, as a name of more than 40).
  const bool several = shell.CommandLineLogs.size() > 1;
  const bool beyondTheField = shell.CommandLineLogs.size() == 1 && !state.Config.Classic &&
                              shell.CommandLineLogs.front().size() > static_cast<size_t>(kUsageLogFieldWidth);
  std::vector<Text> logs;
  if (several || beyondTheField) {
    logs = shell.CommandLineLogs;
  } else if (asked) {
    logs = shell.CommandLineLogs.empty() || shell.LogsRead.empty() ? UsageLogsToRead({}, state.Config) : shell.LogsRead;
  }
  const bool opened = !logs.empty() && log.Open(logs.front());
  if (several) {
    // Every one of them is there before any is read.
    for (size_t i = opened ? 1 : 0; i < logs.size(); ++i) {
      TextFileReader probe;
      if (probe.Open(logs[i])) continue;
      // There is no prompt to name another: the program ends as for a
      // missing configuration.
      FillScreen(ui.Screen, 0);
      state.Machine.ConsoleWrite(Text(1, kTriangle) + " USE-Datei : "_cp + ShownFileName(logs[i]) +
                                 " nicht gefunden\n"_cp);
      FatalExit(state);
    }
  }
  if (!opened) {
    // Cancelled: no reading, and the program ends.
    if (!AskForUsageLog(state, log)) return;
    logs = shell.LogsRead;
  }
  shell.LogsRead = logs;
  // Corrections go back into a single log only.
  UsageLogCopy copy;
  if (!several) BeginUsageLogCopy(copy, logs.front());

  ClearStatus(ui);
  ClearArea(ui.Screen, 2, 3, 79, 22, ui.Colours.OutputBack);
  shell.FirstCycle = false;
  ShowTitle(state);
  ShowStatusCentred(ui, "Bitte warten USE-Datei wird analysiert"_cp);
  DrawProgressPanel(ui, state.Tables);
  // The title and the panel show at once, also while a long run of lines
  // outside the period is passed over.
  ui.Machine.Present();
  ScreenReadingListener listener(ui);
  UsageLogReading reading{state.Tables, state.Config, state.Holidays, log, copy, listener};
  reading.FurtherLogs.assign(logs.begin() + 1, logs.end());
  ReadUsageLogOnScreen(ui, reading);
  state.Output.FiguresBegin = state.Tables.PeriodBegin;
  state.Output.FiguresEnd = state.Tables.PeriodEnd;
  ClearArea(ui.Screen, 2, 3, 79, 22, ui.Colours.OutputBack);
  ClearStatus(ui);
  // A failure told during the reading goes first, then what the first
  // opening of a file found of an interrupted rewrite.
  Text notes;
  for (const Text& note : TakeFileNotes()) {
    if (!notes.empty()) notes += ' ';
    notes += note;
  }
  if (ui.PendingMessage.empty() && !notes.empty()) PostStatusMessage(ui, notes);
  if (ui.PendingMessage.empty()) PostStatusMessage(ui, ReadingSummaryText(state.Tables, kStatusTextWidth));
  MainMenu(state);
}

namespace {

// The end on the screen: the farewell, and the report file closed (whose
// failure is told and waits for a key).
void CloseAtEnd(ProgramState& state) {
  Ui& ui = state.Screen;
  const ColourScheme& c = ui.Colours;
  DrawWorkAreaFrame(ui.Screen, c.OutputNormal, c.OutputBack);
  const TextView farewell = FarewellText();
  WriteAt(ui.Screen, CentredColumn(farewell), 7, c.OutputNormal, c.OutputBack, farewell);
  state.Machine.Present();
  state.Machine.Delay(1000);
  FillScreen(ui.Screen, 0);
  ShowCursor(ui.Screen);
  PlaceCursor(ui.Screen, 1, 1);
  if (state.Output.OutputDevice == ReportDevice::File) {
    CloseOutputFile(ReportContext{state.Screen, state.Output, state.Printer, state.Config});
  }
}

// The end on the console: the program's title, the time it was used and
// the thanks.
void SayGoodbye(ProgramState& state) {
  state.Machine.ConsoleWrite("\n"_cp);
  ConsoleTitleLines(state);
  const int32_t used = SecondsInUse(state.Shell.ProgramStartSeconds, SecondsSinceMidnight(state.Machine));
  state.Machine.ConsoleWrite(TimeInUseText(used) + "\n"_cp + "Vielen Dank für die Benutzung."_cp + "\n"_cp, true);
  state.Machine.ConsoleWrite("\n"_cp);
}

}  // namespace

int RunVeltranoAnalyse(Platform& machine, const std::vector<Text>& parameters, TextEncoding reportEncoding,
                       const std::vector<Text>& usageLogs, const TableStart& tableStart) {
  ProgramState state(machine);
  Ui& ui = state.Screen;
  InitScreen(machine, ui.MonochromeDisplay, ui.Colours);
  SuppressNextFormFeed(state.Printer);
  DetectMouse(ui);
  InitMouse(ui);
  state.Shell.ProgramStartSeconds = SecondsSinceMidnight(machine);
  state.Shell.FirstCycle = true;
  state.Output = OutputChannel{};
  state.Output.Encoding = reportEncoding;
  ui.Stack.ScreenStackDepth = 0;

  SetDefaultConfiguration(state.Config, ui.Colours, ui.MonochromeDisplay);
  state.ConfigFiles = ConfigFileNames{};
  state.Holidays.HolidayFileName = "VLXFEIER.CFG"_cp;
  state.Shell.CurrentYear = machine.Now().Year;
  ApplyCommandLine(parameters, state.ConfigFiles, state.Holidays.HolidayFileName);
  state.Shell.CommandLineLogs.assign(usageLogs.begin(), usageLogs.end());
  state.Holidays.HolidayStatusText = LoadHolidayFile(state.Holidays);
  // With the log named, a missing VLX.CFG (none named) means the defaults;
  // saving the configuration creates it.
  const bool defaults =
      parameters.empty() && !usageLogs.empty() && KindOfFile(state.ConfigFiles.ConfigFileName) == FileKind::None;
  if (!defaults && !FileExists(state.ConfigFiles.ConfigFileName)) {
    const Text shown = ShownFileName(state.ConfigFiles.ConfigFileName);
    // Something that is there but no file is said as such: --init would
    // not help.
    if (KindOfFile(state.ConfigFiles.ConfigFileName) == FileKind::Other) {
      machine.ConsoleWrite(Text(1, kTriangle) + " Parameterdatei : "_cp + shown + " ist keine normale Datei\n"_cp);
    } else {
      machine.ConsoleWrite(Text(1, kTriangle) + " Parameterdatei : "_cp + shown + " nicht gefunden\n"_cp);
      machine.ConsoleWrite("  Eine Konfiguration mit allen Voreinstellungen legt an: vlx --init "_cp + shown + "\n"_cp);
    }
    FatalExit(state);
  }
  if (defaults) {
    state.ConfigFiles.CreateWhenSaved = true;
    PostStatusMessage(ui, NoConfigurationText(ShownFileName(state.ConfigFiles.ConfigFileName)));
  } else {
    ReadConfiguration(state.Config, ui.Colours, ui.MonochromeDisplay, state.ConfigFiles);
  }
  // Classic or growing tables, once for the whole run.
  state.Config.Classic = state.Config.Classic || tableStart.Classic;
  // The classic default ceiling, unless one was set.
  if (state.Config.Classic && !tableStart.MemoryGiven && machine.Memory().Budget() == kDefaultMemoryBudget) {
    machine.Memory().SetBudget(kClassicMemoryBudget);
  }
  // The holiday file was loaded before the configuration was known; lines
  // with a two-digit year need the configured window, the classic list its limit.
  if (state.Holidays.YearWindowBegin != state.Config.YearWindowBegin ||
      state.Holidays.Classic != state.Config.Classic) {
    state.Holidays.YearWindowBegin = state.Config.YearWindowBegin;
    state.Holidays.Classic = state.Config.Classic;
    state.Holidays.HolidayStatusText = LoadHolidayFile(state.Holidays);
  }
  PlaceCursor(ui.Screen, 1, 1);
  state.Shell.MainMenuChoice = 1;

  try {
    do {
      AnalysisCycle(state);
    } while (state.Shell.ReadAgain);
  } catch (const ProgramEndRequested&) {
    // Ended from a wait for input through the machine: the normal end
    // follows, as after "Programmende".
  }
  try {
    CloseAtEnd(state);
  } catch (const ProgramEndRequested&) {
    // Asked once more while a message of the end waited for a key: the
    // report file is closed already, the rest of the end goes on.
  }
  SayGoodbye(state);
  return 0;
}

}  // namespace vlx
