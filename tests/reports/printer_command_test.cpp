// Printouts through the real printer port: a command started for each
// printout, a printer file, a device that is not there. The screen and the
// keys are the scripted machine's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "platform/printer_device.h"
#include "platform/scripted_platform.h"
#include "shell/reports/printer.h"
#include "shell/reports/printer_sink.h"
#include "support/report_fixture.h"
#include "support/test_support.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// The scripted machine with the printer port of the terminal machine.
class DevicePrinterMachine : public ScriptedPlatform {
 public:
  explicit DevicePrinterMachine(std::string path) : device_(std::move(path)) {}
  uint8_t PrinterSend(uint8_t port, uint8_t byte) override { return device_.Send(port, byte); }
  uint8_t PrinterStatus(uint8_t port) override { return device_.Status(port); }
  PrinterJobStart PrinterBeginJob(uint8_t port) override { return device_.BeginJob(port); }
  PrinterJobEnd PrinterEndJob(uint8_t port, bool cancelled) override { return device_.EndJob(port, cancelled); }

 private:
  PrinterDevice device_;
};

class PrinterCommandTest : public ::testing::Test {
 protected:
  // Runs a mailbox overview of the lines "Zeile 1".. and a total on the
  // printer at the path; false when the printout ended early.
  bool Print(DevicePrinterMachine& machine, int lines, TextEncoding chosen = TextEncoding::Utf8) {
    Ui ui{machine};
    SinkContext context;
    context.PeriodBegin = CalendarDate{1, 1, 1991};
    context.PeriodEnd = CalendarDate{31, 12, 1991};
    context.Currency = "DM"_cp;
    context.Encoding = chosen;
    SelectPrinter(printer_, machine, 0);
    std::vector<std::string> texts;
    for (int n = 1; n <= lines; ++n) texts.push_back("Zeile " + std::to_string(n) + " M\x81ller");
    texts.emplace_back("SUMME");
    PrinterSink sink(ui, printer_, context);
    const bool finished = sink.Show(test::TextReport(texts));
    statusRow_ = machine.RowText(kStatusRow);
    return finished;
  }

  // The message the status line showed while it waited for a key.
  std::string MessageOf(DevicePrinterMachine& machine) const { return TrimBlanksText(machine.RowText(kStatusRow)); }
  static std::string TrimBlanksText(const std::string& row) { return std::string(TrimBlanks(row)); }

  test::TempFolder folder_;
  PrinterState printer_;  // kept across printouts, as in the program
  std::string statusRow_;
};

TEST_F(PrinterCommandTest, EachPrintoutIsAJobOfTheCommandInUtf8) {
  // Page numbers and form feeds of the printer go on across printouts; a
  // command's job starts afresh: no form feed first, page 1.
  DevicePrinterMachine machine("|cat >> JOBS.TXT; echo fertig >> ENDEN.TXT");
  ASSERT_TRUE(Print(machine, 61, TextEncoding::Cp437));
  ASSERT_TRUE(Print(machine, 1));
  const std::string jobs = test::ReadFile("JOBS.TXT");
  EXPECT_EQ(test::ReadFile("ENDEN.TXT"), "fertig\nfertig\n") << "one command per printout";
  EXPECT_EQ(EncodingOfText(jobs), TextEncoding::Utf8);
  EXPECT_EQ(jobs.find('\r'), std::string::npos);
  const std::string title = "Veltrano Analyse V0.69" + std::string(46, ' ');
  const std::string nameLine = "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1991 - 31.12.1991\n";
  EXPECT_TRUE(jobs.starts_with(title + "SEITE 1\n" + nameLine + "═══")) << jobs.substr(0, 200);
  EXPECT_NE(jobs.find(" Zeile 1 Müller \n"), std::string::npos);
  EXPECT_NE(jobs.find("\f" + title + "SEITE 2\n"), std::string::npos);
  const size_t second = jobs.find(" SUMME \n") + 8;
  EXPECT_EQ(jobs.substr(second, title.size() + 8), title + "SEITE 1\n") << "the second job";
  EXPECT_EQ(std::count(jobs.begin(), jobs.end(), '\f'), 1);
}

TEST_F(PrinterCommandTest, AFailingCommandIsSaidOnceWithWhatItWrote) {
  struct Case {
    const char* Command;
    int Lines;
    std::string Message;
  };
  const Case cases[] = {
      {"|exit 3", 100, "Druckbefehl fehlgeschlagen (Status 3)"},
      {"|echo Drucker office unbekannt >&2; exit 1", 100,
       "Druckbefehl fehlgeschlagen (Status 1): Drucker office unbekannt"},
      // A command that stops reading while the printout fills more than a
      // pipe holds: the lines it did not take are not asked about (and do
      // not end the program with SIGPIPE); its exit status is said.
      {"|echo nein; exec 0<&-; sleep 0.2; exit 4", 4000, "Druckbefehl fehlgeschlagen (Status 4): nein"},
      {"|vlx-kein-solcher-befehl", 100, "Druckbefehl fehlgeschlagen (Status 127): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    DevicePrinterMachine machine(c.Command);
    EXPECT_THROW(Print(machine, c.Lines), ScriptExhausted);
    EXPECT_TRUE(MessageOf(machine).starts_with(c.Message)) << MessageOf(machine);
    // With the key the report ends; nothing more is asked.
    DevicePrinterMachine again(c.Command);
    again.Key(' ');
    EXPECT_TRUE(Print(again, c.Lines));
    EXPECT_EQ(again.StepsLeft(), 0u);
    EXPECT_EQ(statusRow_, std::string(80, ' '));
  }
}

TEST_F(PrinterCommandTest, APrinterThatCannotBeOpenedEndsThePrintoutAtOnce) {
  struct Case {
    std::string Path;
    std::string Message;
  };
  // A file and a folder of root's (or the user's own) that the user may
  // not write; the cases run as a user without privileges.
  ::chmod(".", 0777);
  ASSERT_EQ(::mkdir("schreibgeschuetzt", 0555), 0);
  test::WriteFile("NURLESEN.TXT", "");
  ASSERT_EQ(::chmod("NURLESEN.TXT", 0444), 0);
  const Case cases[] = {
      {"/dev/vlx-kein-drucker", "Drucker meldet sich nicht: /dev/vlx-kein-drucker gibt es nicht"},
      {"fehlt/lp", "Drucker meldet sich nicht: fehlt/lp gibt es nicht"},
      {"NURLESEN.TXT", "Drucker meldet sich nicht: keine Berechtigung f\x81r NURLESEN.TXT"},
      {"schreibgeschuetzt/lp", "Drucker meldet sich nicht: keine Berechtigung f\x81r schreibgeschuetzt/lp"},
      {"|", "Druckbefehl kann nicht gestartet werden:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    const bool saidOnceAndEnded = test::RunUnprivileged([&] {
      DevicePrinterMachine machine(c.Path);
      try {
        Print(machine, 3);
        return false;  // it should have waited for a key
      } catch (const ScriptExhausted&) {
      }
      if (MessageOf(machine) != c.Message) return false;
      DevicePrinterMachine again(c.Path);
      again.Key(' ');
      return !Print(again, 3) && again.StepsLeft() == 0 && again.PrinterJobs().empty();
    });
    EXPECT_TRUE(saidOnceAndEnded);
  }
  EXPECT_FALSE(test::PathExists("/dev/vlx-kein-drucker"));
  EXPECT_FALSE(test::PathExists("fehlt"));
  EXPECT_FALSE(test::PathExists("schreibgeschuetzt/lp"));
  EXPECT_EQ(test::ReadFile("NURLESEN.TXT"), "");
}

// A printer file gets the encoding chosen for report files; a character
// device keeps code page 437 with CR LF.
TEST_F(PrinterCommandTest, AFileTakesTheChosenEncodingAndADeviceCodePage437) {
  {
    DevicePrinterMachine machine("DRUCKER.TXT");
    ASSERT_TRUE(Print(machine, 1));
    const std::string printed = test::ReadFile("DRUCKER.TXT");
    EXPECT_EQ(EncodingOfText(printed), TextEncoding::Utf8);
    EXPECT_NE(printed.find(" Zeile 1 Müller \n"), std::string::npos);
  }
  {
    DevicePrinterMachine machine("DOS.TXT");
    ASSERT_TRUE(Print(machine, 1, TextEncoding::Cp437));
    EXPECT_NE(test::ReadFile("DOS.TXT").find(" Zeile 1 M\x81ller \r\n"), std::string::npos);
  }
  if (test::PathExists("/dev/null")) {
    DevicePrinterMachine machine("/dev/null");
    ASSERT_TRUE(Print(machine, 1));
    EXPECT_EQ(printer_.Encoding, TextEncoding::Cp437);
  }
}

// A printout given up stops its command with everything the command
// started, at once and without a message.
TEST_F(PrinterCommandTest, AGivenUpPrintoutStopsTheCommand) {
  PrinterDevice device("|cat > TEIL.TXT; sleep 20; touch FERTIG");
  const PrinterJobStart start = device.BeginJob(0);
  ASSERT_EQ(start.Fault, PrinterFault::None);
  EXPECT_EQ(start.Kind, PrinterKind::Command);
  for (const char c : std::string("Zeile\n")) device.Send(0, static_cast<uint8_t>(c));
  const auto before = std::chrono::steady_clock::now();
  const PrinterJobEnd end = device.EndJob(0, true);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_FALSE(end.Failed);
  ::usleep(100 * 1000);
  EXPECT_FALSE(test::PathExists("FERTIG"));
}

}  // namespace
}  // namespace vlx
