/*
 * Drives the printer functions against a scripted machine, then the real output device against
 * files and device nodes. A PrinterState carries ready flag, message and page number from one call
 * to the next, while the machine collects the bytes that were accepted, so expectations build on
 * the calls before them. The message tests need neither: they turn fault and exit records straight
 * into status line text.
 */
#include "shell/reports/printer.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "platform/printer_device.h"
#include "platform/scripted_platform.h"
#include "support/test_support.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

TEST(PrinterTest, StatusBitsGiveReadyFlagAndMessage) {
  struct Case {
    uint8_t status;
    bool ready;
    const char* message;
  };
  // The cases add bits to show which one wins: 0x01 alone reads as no answer, 0x09 as a transfer
  // error, and 0x29 as out of paper, which 0x20 also gives by itself.
  const Case cases[] = {
      {0x01, false, "Drucker meldet sich nicht"},
      {0x09, false, "Übertragungsfehler zum Drucker"},
      {0x29, false, "Drucker hat kein Papier"},
      {0x20, false, "Drucker hat kein Papier"},
      {0x90, true, ""},
  };
  for (const Case& c : cases) {
    PrinterState printer;
    PrinterStatusText(printer, c.status);
    // The cast prints the status as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(printer.PrinterReady, c.ready) << int(c.status);
    EXPECT_EQ(printer.PrinterMessage, Cp437(c.message)) << int(c.status);
  }
}

TEST(PrinterTest, OnlyTheLastCharacterDecidesReadiness) {
  ScriptedPlatform machine;
  int sent = 0;
  // A negative byte is a status query and must not advance the count, so the second character
  // sent, 'b', is the one refused.
  machine.SetPrinterResponder([&](uint8_t, int byte) -> uint8_t {
    if (byte < 0) return kPrinterReadyStatus;
    return ++sent == 2 ? kPrinterOutOfPaper : kPrinterReadyStatus;
  });
  PrinterState printer;
  PrinterPutString(printer, machine, "abc"_cp);
  // The good status of 'c' sets the flag again but leaves the message from 'b' standing, so the
  // two can disagree.
  EXPECT_TRUE(printer.PrinterReady);
  EXPECT_EQ(printer.PrinterMessage, "Drucker hat kein Papier"_cp);
  EXPECT_EQ(machine.PrinterOutput(), "ac");
  // An I/O error bit alone counts as good.
  machine.SetPrinterResponder([](uint8_t, int) -> uint8_t { return kPrinterIoError; });
  PrinterPutChar(printer, machine, 'x');
  EXPECT_TRUE(printer.PrinterReady);
}

TEST(PrinterTest, LinesPagesAndSelection) {
  ScriptedPlatform machine;
  PrinterState printer;
  SuppressNextFormFeed(printer);
  PrinterNewPage(printer, machine);
  EXPECT_EQ(printer.PageNumber, 1);
  EXPECT_EQ(machine.PrinterOutput(), "");
  PrinterSendLine(printer, machine, ""_cp);  // an empty line still ends
  PrinterSendLine(printer, machine, "Zeile"_cp);
  // The suppression was used up by the first page, so this one sends its form feed; the page
  // number rises either way.
  PrinterNewPage(printer, machine);
  EXPECT_EQ(printer.PageNumber, 2);
  EXPECT_EQ(machine.PrinterOutput(), "\r\nZeile\r\n\f");

  SelectPrinter(printer, machine, 0);
  EXPECT_TRUE(printer.PrinterReady);
  EXPECT_EQ(printer.PrinterMessage, "Drucker initialisiert"_cp);
  EXPECT_EQ(printer.PageNumber, 0);
  SelectPrinter(printer, machine, 1);  // no printer on port 1
  EXPECT_FALSE(printer.PrinterReady);
  EXPECT_EQ(printer.PrinterMessage, "Drucker meldet sich nicht"_cp);
}

// A report line holds names from the log and the configuration: whatever
// byte stands there, the printer never gets a control code from it. The
// line's own end stays CR LF and a new page stays a form feed.
TEST(PrinterTest, ControlBytesInAReportLinePrintAsBlanks) {
  {
    ScriptedPlatform machine;
    PrinterState printer;
    std::string expected;
    // An int counter, because an 8-bit one would wrap before reaching 256 and never end the loop.
    for (int value = 0; value < 256; ++value) {
      const char byte = static_cast<char>(value);
      const bool control = value < 0x20 || value == 0x7F;
      PrinterSendLine(printer, machine, TextView::OfBytes(std::string("a") + byte + "z"));
      expected += std::string("a") + (control ? ' ' : byte) + "z\r\n";
      // The output grows over all rounds, so one wrong byte would spoil each later comparison;
      // ASSERT stops at the first.
      ASSERT_EQ(machine.PrinterOutput(), expected) << "byte " << value;
    }
  }
  struct Case {
    const char* name;
    std::string line;
    std::string printed;
  };
  // Literals are split after \x1b and \x7f because a following E or b would be read as another hex
  // digit. Each control byte becomes one blank, so CR LF inside the data gives two.
  const Case cases[] = {
      {"escape sequences",
       "\x1b"
       "E\x1b"
       "(0Box",
       " E (0Box"},
      {"bell and delete",
       "\aMail\x7f"
       "box\a",
       " Mail box "},
      {"line and page ends from the data", "A\r\nB\fC", "A  B C"},
      {"code page 437 letters and rules", "\x81\x84\x94\xC4\xCD\xFF", "\x81\x84\x94\xC4\xCD\xFF"},
  };
  for (const Case& c : cases) {
    ScriptedPlatform machine;
    PrinterState printer;
    PrinterNewPage(printer, machine);
    PrinterSendLine(printer, machine, TextView::OfBytes(c.line));
    EXPECT_EQ(machine.PrinterOutput(), "\f" + c.printed + "\r\n") << c.name;
  }
}

TEST(PrinterTest, MessagesOfAPrinterThatFailsNameItAndFitTheStatusLine) {
  const std::string longPath = "/srv/" + std::string(60, 'd') + "/drucker";
  struct Case {
    const char* Name;
    Text Message;
    std::string Expected;
  };
  // The long path has 73 characters and keeps its last 32 behind "...", which makes a message of
  // 27 + 35 + 14 = 76. In the command cases a time-out outranks the signal number 9 that comes
  // with it, and blank output lines are skipped before one is quoted.
  const Case cases[] = {
      {"missing", PrinterFaultText({PrinterKind::Device, PrinterFault::Missing, "/dev/lp0"}),
       "Drucker meldet sich nicht: /dev/lp0 gibt es nicht"},
      {"a long path keeps its end", PrinterFaultText({PrinterKind::File, PrinterFault::Missing, longPath}),
       "Drucker meldet sich nicht: ..." + std::string(24, 'd') + "/drucker gibt es nicht"},
      {"umlaut in the name", PrinterFaultText({PrinterKind::File, PrinterFault::NoPermission, "Bücher.txt"}),
       "Drucker meldet sich nicht: keine Berechtigung für Bücher.txt"},
      {"not opened", PrinterFaultText({PrinterKind::Device, PrinterFault::CannotOpen, "/dev/lp1"}),
       "Drucker meldet sich nicht: /dev/lp1 kann nicht geöffnet werden"},
      {"not started", PrinterFaultText({PrinterKind::Command, PrinterFault::CannotStart, "lp"}),
       "Druckbefehl kann nicht gestartet werden: lp"},
      {"exit status", PrinterCommandFailureText({true, 2, 0, false, ""}), "Druckbefehl fehlgeschlagen (Status 2)"},
      {"first line that says something, controls as blanks",
       PrinterCommandFailureText({true, 1, 0, false, "\n  \n\tlp: Fehler\a!\nzweite\n"}),
       "Druckbefehl fehlgeschlagen (Status 1): lp: Fehler !"},
      {"signal", PrinterCommandFailureText({true, 0, 9, false, ""}), "Druckbefehl durch Signal 9 beendet"},
      {"time-out", PrinterCommandFailureText({true, 0, 9, true, ""}), "Druckbefehl endete nicht und wurde abgebrochen"},
  };
  const auto statusWidth = static_cast<size_t>(kStatusTextWidth);
  for (const Case& c : cases) {
    // The message holds one byte per character, so its size is its width on screen; only the
    // comparison uses UTF-8, where an umlaut takes two bytes.
    EXPECT_EQ(Utf8OfCp437(c.Message), c.Expected) << c.Name;
    EXPECT_LE(c.Message.size(), statusWidth) << c.Name;
  }
  const Text cut = PrinterCommandFailureText({true, 1, 0, false, std::string(200, 'x')});
  EXPECT_EQ(cut.size(), statusWidth);
}

TEST(PrinterDeviceTest, WritesToAFileAndReportsWhatFails) {
  test::TempFolder folder;
  PrinterDevice device(folder.Path() + "/DRUCKER.TXT");
  EXPECT_EQ(device.Status(0), kPrinterReadyStatus);
  for (char c : std::string("ab\r\n")) EXPECT_FALSE(PrinterStatusBad(device.Send(0, static_cast<uint8_t>(c))));
  // Read while the device still exists, so the text must have reached the file by the line end,
  // not just when the device is destroyed.
  EXPECT_EQ(test::ReadFile(folder.Path() + "/DRUCKER.TXT"), "ab\r\n");
  EXPECT_EQ(device.Send(1, 'x'), kPrinterTimeOut);

  PrinterDevice missing(folder.Path() + "/no/such/folder/lp");
  EXPECT_EQ(missing.Status(0), kPrinterTimeOut);
  EXPECT_EQ(missing.Send(0, 'x'), kPrinterTimeOut);
  PrinterDevice noDevice("/dev/vlx-no-such-printer");
  EXPECT_EQ(noDevice.Status(0), kPrinterTimeOut);
  // Opening must not create a plain file in place of an absent device.
  EXPECT_FALSE(test::PathExists("/dev/vlx-no-such-printer"));

  PrinterDevice full("/dev/full");  // every write fails: time-out and I/O error
  // The first character is still reported as good; the failure shows only with the line end, so a
  // caller has to check that status too.
  EXPECT_EQ(full.Send(0, 'a'), kPrinterReadyStatus);
  const uint8_t status = full.Send(0, '\n');
  EXPECT_TRUE(status & kPrinterIoError);
  EXPECT_TRUE(PrinterStatusBad(status));
}

}  // namespace
}  // namespace vlx
