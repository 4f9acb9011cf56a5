#include "domain/config/config_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "config_test_folder.h"
#include "shell/config/config_dialogs.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

// ---------------------------------------------------------------------------
// Line analysis

struct ParseCase {
  std::string line;
  int key;
  std::string value;
  int32_t integer;
  double real;
  size_t valueColumn;
  size_t commentColumn;
};

TEST(ParseConfigLineTest, AnalysesKeyValueAndColumns) {
  const ParseCase cases[] = {
      {"", 0, "", 0, 0, 0, 0},
      {";", 0, "", 0, 0, 0, 0},
      {"ohne Gleichheitszeichen", 0, "", 0, 0, 0, 0},
      {"; D=VL.USE", 0, "VL.USE", 0, 0, 5, 0},  // a comment, though it holds "="
      {" d = VL.USE ", kKeyD, "VL.USE", 0, 0, 5, 0},
      {"E=0.25     ; Einheit", kKeyE, "0.25", 0, 0.25, 3, 12},
      {"jh = 20 ;x", kKeyJH, "20", 20, 20, 5, 9},
      {"AM=12x", kKeyAM, "12x", 0, 0, 4, 0},
      {"E=1,5", kKeyE, "1,5", 0, 0, 3, 0},
      {"N2 =  38.571", kKeyN0 + 2, "38.571", 0, 38.571, 5, 0},
      {"UB10=-3", kKeyUB10, "-3", -3, -3, 6, 0},
      {"XY=5", 0, "5", 5, 5, 4, 0},
      {"=5", 0, "5", 5, 5, 2, 0},
      {"W=a;b;c", kKeyW, "a", 0, 0, 3, 4},
      {"fcv4=3", kKeyColour0 + 20, "3", 3, 3, 6, 0},
      {"F;MH=3", 0, "3", 3, 3, 6, 0},
      {"MDA=", kKeyMDA, "", 0, 0, 5, 0},
      // A last line whose LF is missing: its CR is no part of the value.
      {"MDE=*.ZIP\r ", kKeyMDE, "*.ZIP", 0, 0, 5, 0},
      // The value window ends 80 characters after the "=".
      {"D=" + std::string(79, 'x') + ";c", kKeyD, std::string(79, 'x'), 0, 0, 3, 82},
      {"D=" + std::string(80, 'x') + ";c", kKeyD, std::string(80, 'x'), 0, 0, 3, 0},
      {"D=" + std::string(90, 'x'), kKeyD, std::string(80, 'x'), 0, 0, 3, 0},
      // Only the first 255 characters of a line count.
      {std::string(260, 'x') + "=1", 0, "", 0, 0, 0, 0},
      {"SD=" + std::string(252, ' ') + "01.01.91", kKeySD, "", 0, 0, 4, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    const ConfigLine parsed = ParseConfigLine(test::TextOf(c.line));
    EXPECT_EQ(parsed.KeyNumber, c.key);
    EXPECT_EQ(test::Bytes(parsed.Value), c.value);
    EXPECT_EQ(parsed.IntValue, c.integer);
    EXPECT_EQ(parsed.RealValue, c.real);
    EXPECT_EQ(parsed.ValueColumn, c.valueColumn);
    EXPECT_EQ(parsed.CommentColumn, c.commentColumn);
  }
}

TEST(RebuildConfigLineTest, ReplacesTheValueAndKeepsTheComment) {
  const struct {
    std::string line;
    std::string value;
    std::string expected;
  } cases[] = {
      {"E=0.25     ; Einheit", " 0.23", "E= 0.23    ; Einheit"},
      {"MDE=*.ZIP ; x", "*.*", "MDE=*.*   ; x"},
      {"MDE=*.ZIP ; x", "*.LONGER", "MDE=*.LONGER; x"},
      {"MDE=*.ZIP ; x", "*.ZIPP", "MDE=*.ZIPP; x"},
      // Without a comment everything after the "=" makes way for the value.
      {" w = EU   ", "DM", " w =DM"},
      {"D=" + std::string(100, ' ') + ";x", "A.USE", "D=A.USE"},
      // At most 33 blanks are added, so a far comment moves left.
      {"D=" + std::string(50, ' ') + "; c", "X", "D=X" + std::string(33, ' ') + "; c"},
      {"E=;", " 0.23", "E= 0.23;"},
      // The comment stays whole, also beyond the 255 characters analysed.
      {"E=0.5  ;" + std::string(3000, 'k'), " 0.23", "E= 0.23;" + std::string(3000, 'k')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    const Text line = test::TextOf(c.line);
    EXPECT_EQ(test::Bytes(RebuildConfigLine(line, ParseConfigLine(line), test::TextOf(c.value))), c.expected);
  }
}

TEST(CompleteUsageLogNameTest, AddsTheDefaultNameAndExtension) {
  const struct {
    TextView name;
    TextView completed;
  } cases[] = {
      {"C:\\VT\\"_cp, "C:\\VT\\VL.USE"_cp},
      {"C:\\VT\\LOG"_cp, "C:\\VT\\LOG.USE"_cp},
      {"log/"_cp, "log/VL.USE"_cp},
      {"../x/LOG"_cp, "../x/LOG.USE"_cp},
      {"a.b\\LOG"_cp, "a.b\\LOG.USE"_cp},
      {"VL.TXT"_cp, "VL.TXT"_cp},
      {""_cp, ".USE"_cp},
      {"C:\\VT.1\\"_cp, "C:\\VT.1\\VL.USE"_cp},
  };
  for (const auto& c : cases) EXPECT_EQ(CompleteUsageLogName(c.name), c.completed) << c.name;
}

// ---------------------------------------------------------------------------
// The lines a save writes for the defaults of a display, in key order.

std::vector<std::string> DefaultLines(bool monochromeDisplay) {
  std::vector<std::string> lines = {
      "D=VL.USE",    "E= 0.23",    "Z=:",        "B=2",        "AM=0",       "JH=19",      "SD=01.01.50",
      "ED=31.12.49", "MDE=*.*",    "MDA=",       "MUE=*.*",    "MUA=",       "MME=*",      "MMA=",
      "N0=720.000",  "N1=120.000", "N2= 38.571", "N3= 38.571", "N4= 24.000", "N5= 16.000", "N6= 16.000",
      "N7= 10.667",  "N8=  4.420", "N9=  0.000", "T0=480.000", "T1= 60.000", "T2= 18.000", "T3= 15.000",
      "T4= 18.000",  "T5= 12.000", "T6= 12.000", "T7= 10.667", "T8=  4.420", "T9=  0.000",
  };
  const std::vector<std::string> monochrome = {
      "FMMH=0", "FMMV=7", "FMMF=15", "FMAH=7", "FMAV=0", "FMAF=15", "FMFH=0",  "FMFV=7", "FMFF=15", "FMLH=7", "FMLV=0",
      "FMSH=0", "FMSV=7", "FMEH=1",  "FMEV=7", "FMH=0",  "FMV0=7",  "FMV1=15", "FMV2=7", "FMV3=7",  "FMV4=7"};
  const std::vector<std::string> colour = {"FCMH=2",  "FCMV=15", "FCMF=14", "FCAH=1",  "FCAV=14", "FCAF=14", "FCFH=4",
                                           "FCFV=15", "FCFF=14", "FCLH=2",  "FCLV=15", "FCSH=4",  "FCSV=15", "FCEH=1",
                                           "FCEV=7",  "FCH=7",   "FCV0=15", "FCV1=14", "FCV2=4",  "FCV3=1",  "FCV4=2"};
  for (const std::string& line : monochromeDisplay ? monochrome : colour) lines.push_back(line);
  lines.emplace_back("W=DM");
  for (int zone = 0; zone < 10; ++zone) lines.push_back("UB1" + std::to_string(zone) + "=8");
  for (int zone = 0; zone < 10; ++zone) lines.push_back("UB2" + std::to_string(zone) + "=0");
  for (int zone = 0; zone < 10; ++zone) {
    lines.push_back("UE1" + std::to_string(zone) + (zone == 6 ? "=20" : "=18"));
  }
  for (int zone = 0; zone < 10; ++zone) lines.push_back("UE2" + std::to_string(zone) + "=0");
  return lines;
}

// Every value of the record and the colours as the file would show it.
std::vector<Text> AllValueTexts(const Configuration& config, const ColourScheme& colours) {
  std::vector<Text> texts;
  for (int key = 1; key <= static_cast<int>(kConfigKeyCount); ++key) {
    texts.push_back(ConfigValueText(key, config, colours));
  }
  return texts;
}

// A record in which every field differs from its default.
void MakeUnusual(Configuration& config, ColourScheme& colours) {
  config.UsageLogName = "C:\\VT\\ALT.USE"_cp;
  config.UnitCost = 1.5;
  config.ZoneSeparator = "#"_cp;
  config.RealCostMethod = false;
  config.MaxMailboxes = 77;
  config.YearWindowBegin = 2000;
  config.PeriodBegin = CalendarDate{3, 4, 2005};
  config.PeriodEnd = CalendarDate{30, 11, 2010};
  config.DownloadInclude = "*.ZIP"_cp;
  config.DownloadExclude = "X*.*"_cp;
  config.UploadInclude = "*.ARJ"_cp;
  config.UploadExclude = "Y*.*"_cp;
  config.MailboxInclude = "B*"_cp;
  config.MailboxExclude = "BOX?"_cp;
  for (size_t zone = 0; zone < 10; ++zone) {
    config.NightInterval[zone] = 100.125 + static_cast<double>(zone);
    config.DayInterval[zone] = 0.5 + static_cast<double>(zone);
    config.DayTariff1Begin[zone] = static_cast<int16_t>(zone + 1);
    config.DayTariff2Begin[zone] = static_cast<int16_t>(zone + 11);
    config.DayTariff1End[zone] = static_cast<int16_t>(-1 - static_cast<int>(zone));
    config.DayTariff2End[zone] = static_cast<int16_t>(zone + 30);
  }
  config.CurrencySymbol = "SF"_cp;
  uint8_t colour = 3;
  for (int key = kKeyColour0; key < kKeyColour0 + kColourKeyCount; ++key) {
    *ColourSlotOfKey(colours, key) = colour;
    colour = static_cast<uint8_t>((colour + 5) % 16);
  }
}

// ---------------------------------------------------------------------------
// Reading

class ReadConfigurationTest : public ConfigFolderTest {
 protected:
  // The record after reading the bytes as the configuration file, starting
  // from the record given.
  Configuration Read(const std::string& bytes, bool monochromeDisplay = false) {
    WriteFile("VLX.CFG", bytes);
    ReadConfiguration(config_, colours_, monochromeDisplay, ConfigFileNames{});
    return config_;
  }

  Configuration config_;
  ColourScheme colours_;
};

TEST_F(ReadConfigurationTest, AFolderAsUsageLogChangesNothingElse) {
  MakeUnusual(config_, colours_);
  std::vector<Text> before = AllValueTexts(config_, colours_);
  Read("; Veltrano\r\nD=C:\\VT\\\r\n;\r\n; Ende\r\n");
  EXPECT_EQ(config_.UsageLogName, "C:\\VT\\VL.USE"_cp);
  std::vector<Text> after = AllValueTexts(config_, colours_);
  before[kKeyD - 1] = after[kKeyD - 1];
  EXPECT_EQ(after, before);
}

TEST_F(ReadConfigurationTest, ConvertsEachKindOfValue) {
  const struct {
    std::string file;
    int key;
    std::string text;  // the value as a save would write it
  } cases[] = {
      {"E=1.25", kKeyE, " 1.25"},
      {"E=abc", kKeyE, " 0.00"},
      {"e = 0.3 ; Pfennig", kKeyE, " 0.30"},
      {"N3=1.5", kKeyN0 + 3, "  1.500"},
      {"T9=x", kKeyT0 + 9, "  0.000"},
      // AM is a whole number; the classic tables keep its low 8 bits.
      {"AM=300", kKeyAM, "300"},
      {"AM=-1", kKeyAM, "0"},
      {"KL=1\nAM=300", kKeyAM, "44"},
      {"AM=-1\nKL=1", kKeyAM, "255"},
      {"KL=1", kKeyKL, "1"},
      {"AM=12x", kKeyAM, "0"},
      {"JH=21", kKeyJH, "21"},
      {"FCMH=300", kKeyColour0, "44"},
      {"FCV4=x", kKeyColour0 + 20, "0"},
      {"UB10=-5", kKeyUB10, "-5"},
      {"UE29=24", kKeyUE20 + 9, "24"},
      {"UB15=70000", kKeyUB10 + 5, "0"},
      {"W=EURO", kKeyW, "EUR"},
      {"Z=ABCDEFG", kKeyZ, "ABCDE"},
      {"MMA=  *.X  ", kKeyMMA, "*.X"},
      {"MDE=" + std::string(50, 'M'), kKeyMDE, std::string(40, 'M')},
      {"MUE=", kKeyMUE, ""},
      {"D=", kKeyD, ".USE"},
      {"D=" + std::string(45, 'L'), kKeyD, std::string(40, 'L')},
      {"D=A.USE\nD=B.USE", kKeyD, "B.USE"},
      {"W=EU\r\nZ=#\r\n", kKeyW, "EU"},
      // The fallback is the window's first day (MakeUnusual's window is 2000-2099).
      {"SD=1.1.91", kKeySD, "01.01.00"},
      {"SD=00.01.91", kKeySD, "01.01.00"},
      {"JA=1901", kKeyJA, "1901"},
      {"JH=19", kKeyJA, "1950"},
      {"ED=32.12.99", kKeyED, "31.12.99"},
      {"ED=xx", kKeyED, "31.12.99"},
      {"ED=24.12.96", kKeyED, "24.12.96"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    config_ = Configuration{};
    colours_ = ColourScheme{};
    MakeUnusual(config_, colours_);
    ASSERT_NE(test::Bytes(ConfigValueText(c.key, config_, colours_)), c.text) << "the case shows no change";
    Read(c.file);
    EXPECT_EQ(test::Bytes(ConfigValueText(c.key, config_, colours_)), c.text);
  }
}

TEST_F(ReadConfigurationTest, TheFirstCharacterChoosesTheCostMethod) {
  const struct {
    const char* line;
    bool real;
  } cases[] = {
      {"b = N", false}, {"B=n", false}, {"B=1", false}, {"B=Nein", false},  {"B=0", true},
      {"B=J", true},    {"B=2", true},  {"B=", true},   {"B=  1  ", false},
  };
  for (const auto& c : cases) {
    config_.RealCostMethod = !c.real;
    Read(c.line);
    EXPECT_EQ(config_.RealCostMethod, c.real) << c.line;
  }
}

TEST_F(ReadConfigurationTest, DatesAreReadInTheYearWindowOfTheFile) {
  struct Case {
    const char* file;
    uint16_t window;
    CalendarDate begin, end;
  };
  const Case cases[] = {
      // JH=19 is the window 1950-2049.
      {"JH=19\r\nSD=01.01.50\r\nED=31.12.99\r\n", 1950, {1, 1, 1950}, {31, 12, 1999}},
      {"JH=19\r\nSD=01.12.99\r\nED=31.01.00\r\n", 1950, {1, 12, 1999}, {31, 1, 2000}},
      {"JH=19\r\nSD=01.01.50\r\nED=31.12.49\r\n", 1950, {1, 1, 1950}, {31, 12, 2049}},
      // Another century keeps its hundred years.
      {"JH=20\r\nSD=01.01.91\r\nED=31.12.01\r\n", 2000, {1, 1, 2091}, {31, 12, 2001}},
      {"JH=18\r\nSD=01.01.91\r\nED=31.12.01\r\n", 1800, {1, 1, 1891}, {31, 12, 1801}},
      // The window of the whole file, wherever its line stands.
      {"SD=01.01.91\r\nJH=20\r\n", 2000, {1, 1, 2091}, {31, 12, 2049}},
      {"JH=19\r\nSD=01.01.79\r\nED=31.12.80\r\nJA=1980\r\n", 1980, {1, 1, 2079}, {31, 12, 1980}},
      // JA wins over JH, also when JH comes after it.
      {"JA=1980\r\nJH=19\r\nSD=01.01.79\r\n", 1980, {1, 1, 2079}, {31, 12, 2049}},
      {"JA=1980\r\nJH=20\r\n", 1980, {1, 1, 1950}, {31, 12, 2049}},
      // A JH or JA that gives no window leaves it.
      {"JH=0\r\nED=24.12.00\r\n", 1950, {1, 1, 1950}, {24, 12, 2000}},
      {"JA=x\r\nED=24.12.00\r\n", 1950, {1, 1, 1950}, {24, 12, 2000}},
      // An unreadable date gives the end of the window's own period.
      {"JH=20\r\nSD=1.1.91\r\nED=31.12\r\n", 2000, {1, 1, 2000}, {31, 12, 2099}},
      {"SD=1.1.91\r\n", 1950, {1, 1, 1950}, {31, 12, 2049}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    config_ = Configuration{};
    Read(c.file);
    EXPECT_EQ(config_.YearWindowBegin, c.window);
    EXPECT_EQ(config_.PeriodBegin, c.begin) << FormatDateLong(config_.PeriodBegin);
    EXPECT_EQ(config_.PeriodEnd, c.end) << FormatDateLong(config_.PeriodEnd);
  }
}

TEST_F(ReadConfigurationTest, OnlyTheColourSetOfTheDisplayIsRead) {
  Read("FMH=3\r\nFCH=5\r\nfcmv = 9\r\nFMMV=11\r\n", false);
  EXPECT_EQ(colours_.OutputBack, 5);
  EXPECT_EQ(colours_.MenuText, 9);

  colours_ = DefaultColourScheme(true);
  Read("FMH=3\r\nFCH=5\r\nfcmv = 9\r\nFMMV=11\r\n", true);
  EXPECT_EQ(colours_.OutputBack, 3);
  EXPECT_EQ(colours_.MenuText, 11);
}

TEST_F(ReadConfigurationTest, AMissingFileChangesNothing) {
  MakeUnusual(config_, colours_);
  const std::vector<Text> before = AllValueTexts(config_, colours_);
  ConfigFileNames names;
  names.ConfigFileName = "FEHLT.CFG"_cp;
  ReadConfiguration(config_, colours_, false, names);
  EXPECT_EQ(AllValueTexts(config_, colours_), before);
}

// Random bytes, long lines and stray "=" and ";" neither crash nor hang the
// reading or the saving; every line without "=" survives a save unchanged.
TEST_F(ReadConfigurationTest, SurvivesArbitraryBytes) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  std::string bytes;
  for (int block = 0; block < 200; ++block) {
    const uint32_t length = block % 7 == 0 ? 3000 + next() % 3000 : next() % 120;
    for (uint32_t i = 0; i < length; ++i) {
      const uint32_t r = next() % 64;
      bytes += r == 0 ? '=' : r == 1 ? ';' : r == 2 ? '\r' : static_cast<char>(next() % 256);
    }
    if (block % 3 == 0) bytes += "E" + std::string(block % 5, ' ') + "=" + std::to_string(block);
    bytes += '\n';
  }
  bytes += std::string("\0\0\x1a=\xff;", 6);  // a last line without line end

  Read(bytes);
  EXPECT_EQ(SaveConfiguration(config_, colours_, false, ConfigFileNames{}), FileStatus::Done);
  const std::vector<std::string> written = CrLfLines(ReadFile("VLX.CFG"));

  // Every line the reader saw that holds no "=" in its first 255
  // characters appears in the written file, in order.
  size_t found = 0;
  size_t kept = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.substr(0, 255).find('=') != std::string::npos) continue;
    ++kept;
    while (found < written.size() && written[found] != line) ++found;
    ASSERT_LT(found, written.size()) << "line lost: " << line.substr(0, 60);
    ++found;
  }
  EXPECT_GT(kept, 100u);
  EXPECT_EQ(ReadFile("VLX.BAK"), bytes);
}

// ---------------------------------------------------------------------------
// Saving

class SaveConfigurationTest : public ConfigFolderTest {
 protected:
  bool Save(bool monochromeDisplay = false, const ConfigFileNames& names = ConfigFileNames{}) {
    return SaveConfiguration(config_, colours_, monochromeDisplay, names) == FileStatus::Done;
  }

  Configuration config_;
  ColourScheme colours_;
};

TEST_F(SaveConfigurationTest, AMissingFileIsCreatedOnlyWhenTheRunHadNone) {
  for (const bool create : {false, true}) {
    SCOPED_TRACE(create);
    test::TempFolder folder;
    ConfigFileNames names;
    names.CreateWhenSaved = create;
    config_.UnitCost = 0.42;
    EXPECT_EQ(Save(false, names), create);
    EXPECT_EQ(test::PathExists("VLX.CFG"), create);
    if (!create) continue;
    // The new file holds the settings saved, with the comments of a new one.
    Configuration read;
    ColourScheme colours;
    ReadConfiguration(read, colours, false, names);
    EXPECT_DOUBLE_EQ(read.UnitCost, 0.42);
    EXPECT_NE(ReadFile("VLX.CFG").find(';'), std::string::npos);
  }
}

TEST_F(SaveConfigurationTest, AFileWithoutSettingsGetsEveryKeyAppended) {
  WriteFile("VLX.CFG", "");
  ASSERT_TRUE(Save());
  EXPECT_EQ(ReadFile("VLX.CFG"), Joined(DefaultLines(false)));
  EXPECT_EQ(ReadFile("VLX.BAK"), "");
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{"VLX.BAK", "VLX.CFG"}));
}

TEST_F(SaveConfigurationTest, TheWindowKeyIsWrittenOnlyWhenTheFileHasItOrTheWindowIsNotTheDefault) {
  struct Case {
    const char* what;
    const char* file;
    uint16_t window;
    std::vector<std::string> windowLines;  // the JH and JA lines saved, in file order
  };
  const Case cases[] = {
      {"default window, no JA", "JH=19\r\n", 1950, {"JH=19"}},
      {"default window, JA kept", "JA=1990\r\nJH=19\r\n", 1950, {"JA=1950", "JH=19"}},
      {"another window appends JA", "JH=19\r\n", 1980, {"JH=19", "JA=1980"}},
      {"a century's window", "JH=19\r\n", 2000, {"JH=20", "JA=2000"}},
      {"no JH either", "", 1950, {"JH=19"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    config_ = Configuration{};
    config_.YearWindowBegin = c.window;
    WriteFile("VLX.CFG", c.file);
    ASSERT_TRUE(Save());
    std::vector<std::string> windowLines;
    for (const std::string& line : CrLfLines(ReadFile("VLX.CFG"))) {
      if (line.rfind("JH=", 0) == 0 || line.rfind("JA=", 0) == 0) windowLines.push_back(line);
    }
    EXPECT_EQ(windowLines, c.windowLines);
    Configuration back;
    ColourScheme backColours;
    ReadConfiguration(back, backColours, false, ConfigFileNames{});
    EXPECT_EQ(back.YearWindowBegin, c.window);
  }
}

TEST_F(SaveConfigurationTest, AMonochromeDisplayWritesTheMonochromeSet) {
  colours_ = DefaultColourScheme(true);
  WriteFile("VLX.CFG", "; nur Kommentar\n");
  ASSERT_TRUE(Save(true));
  std::vector<std::string> expected = DefaultLines(true);
  expected.insert(expected.begin(), "; nur Kommentar");
  EXPECT_EQ(ReadFile("VLX.CFG"), Joined(expected));
}

TEST_F(SaveConfigurationTest, KeepsTheCommentColumn) {
  WriteFile("VLX.CFG", "E=0.25     ; Einheit\r\nMDE=*.ZIP ; x\r\n");
  config_.DownloadInclude = "*.*"_cp;
  ASSERT_TRUE(Save());
  const std::vector<std::string> lines = CrLfLines(ReadFile("VLX.CFG"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "E= 0.23    ; Einheit");
  EXPECT_EQ(lines[0].find(';'), 11u);
  EXPECT_EQ(lines[1], "MDE=*.*   ; x");

  config_.DownloadInclude = "*.LONGER"_cp;
  ASSERT_TRUE(Save());
  EXPECT_EQ(CrLfLines(ReadFile("VLX.CFG"))[1], "MDE=*.LONGER; x");
}

TEST_F(SaveConfigurationTest, AnAppendedKeyIsRewrittenInPlaceNextTime) {
  std::vector<std::string> old = DefaultLines(false);
  old.erase(old.begin() + (kKeyW - 1 - kColourKeyCount));  // W, without the FM set
  ASSERT_EQ(old.size(), 95u);
  old.insert(old.begin(), "; Kopf");
  WriteFile("VLX.CFG", Joined(old));

  ASSERT_TRUE(Save());
  std::vector<std::string> lines = CrLfLines(ReadFile("VLX.CFG"));
  std::vector<std::string> expected = old;
  expected.emplace_back("W=DM");
  EXPECT_EQ(lines, expected);

  // The user adds a line at the end; the W line stays where it is.
  lines.emplace_back("; Ende");
  WriteFile("VLX.CFG", Joined(lines));
  config_.CurrencySymbol = "EU"_cp;
  ASSERT_TRUE(Save());
  expected.back() = "W=EU";
  expected.emplace_back("; Ende");
  EXPECT_EQ(CrLfLines(ReadFile("VLX.CFG")), expected);
}

TEST_F(SaveConfigurationTest, RewritesEveryOccurrenceOfAKey) {
  WriteFile("VLX.CFG", "W=US\r\n; dazwischen\r\nw = ATS ; alt\r\n");
  config_.CurrencySymbol = "EU"_cp;
  ASSERT_TRUE(Save());
  const std::vector<std::string> lines = CrLfLines(ReadFile("VLX.CFG"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "W=EU");
  EXPECT_EQ(lines[1], "; dazwischen");
  EXPECT_EQ(lines[2], "w =EU   ; alt");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "W=EU"), 1);
}

TEST_F(SaveConfigurationTest, TheColourSetNotInUseIsNeitherRewrittenNorAppended) {
  WriteFile("VLX.CFG", "FMH=3\r\nFCH=3\r\n");
  ASSERT_TRUE(Save(false));
  std::vector<std::string> lines = CrLfLines(ReadFile("VLX.CFG"));
  EXPECT_EQ(lines[0], "FMH=3");
  EXPECT_EQ(lines[1], "FCH=7");
  for (size_t i = 2; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].substr(0, 2), "FM") << lines[i];
    EXPECT_NE(lines[i], "FCH=7") << "FCH was written twice";
  }

  colours_ = DefaultColourScheme(true);
  WriteFile("VLX.CFG", "FMH=3\r\nFCH=3\r\n");
  ASSERT_TRUE(Save(true));
  lines = CrLfLines(ReadFile("VLX.CFG"));
  EXPECT_EQ(lines[0], "FMH=0");
  EXPECT_EQ(lines[1], "FCH=3");
  for (size_t i = 2; i < lines.size(); ++i) EXPECT_NE(lines[i].substr(0, 2), "FC") << lines[i];
}

TEST_F(SaveConfigurationTest, KeepsEveryOtherLineByteForByte) {
  const std::string umlauts = test::Cp437Bytes("; Gebühren für Mailboxen");
  const std::string binary("\0\x01\xff\x1a=\x7f", 6);
  const std::string longComment = "; " + std::string(5000, 'x');
  const std::string farEquals = std::string(300, 'y') + "=1";
  const std::string longSetting = "E=0.5  ;" + std::string(3000, 'k');
  const std::string old = umlauts + "\n" + "\n" + ";\n" + binary + "\r\n" + longComment + "\n" + farEquals + "\n" +
                          "XYZ=1  ; unbekannt\n" + "FMH=3\n" + "D=ALT.USE\n" + longSetting + "\n" + "mit CR\r\r\n" +
                          "; Ende ohne Zeilenende";
  WriteFile("VLX.CFG", old);
  ASSERT_TRUE(Save());

  std::vector<std::string> expected = {umlauts,
                                       "",
                                       ";",
                                       binary,
                                       longComment,
                                       farEquals,
                                       "XYZ=1  ; unbekannt",
                                       "FMH=3",
                                       "D=VL.USE",
                                       "E= 0.23;" + std::string(3000, 'k'),
                                       "mit CR\r",
                                       "; Ende ohne Zeilenende"};
  for (const std::string& line : DefaultLines(false)) {
    if (line.substr(0, 2) != "D=" && line.substr(0, 2) != "E=") expected.push_back(line);
  }
  EXPECT_EQ(ReadFile("VLX.CFG"), Joined(expected));
  EXPECT_EQ(ReadFile("VLX.BAK"), old);
}

TEST_F(SaveConfigurationTest, WhatIsSavedReadsBackTheSame) {
  MakeUnusual(config_, colours_);
  WriteFile("VLX.CFG", "");
  ASSERT_TRUE(Save());
  Configuration back;
  ColourScheme backColours;
  ReadConfiguration(back, backColours, false, ConfigFileNames{});
  EXPECT_EQ(AllValueTexts(back, backColours), AllValueTexts(config_, colours_));
  // The dates come back in the window of the file, which JA gives
  // although the save appends it after them.
  EXPECT_EQ(back.PeriodBegin.Year, 2005);
  EXPECT_EQ(back.PeriodEnd.Year, 2010);
  EXPECT_EQ(back.NightInterval[3], 103.125);
  EXPECT_EQ(back.UnitCost, 1.5);
}

TEST_F(SaveConfigurationTest, TheBackupHoldsThePreviousContents) {
  WriteFile("VLX.BAK", "uralt\r\n");
  WriteFile("VLX.CFG", "; erste Fassung\nW=US\n");
  ASSERT_TRUE(Save());
  EXPECT_EQ(ReadFile("VLX.BAK"), "; erste Fassung\nW=US\n");
  const std::string first = ReadFile("VLX.CFG");

  config_.CurrencySymbol = "EU"_cp;
  ASSERT_TRUE(Save());
  EXPECT_EQ(ReadFile("VLX.BAK"), first);
  EXPECT_NE(ReadFile("VLX.CFG"), first);
}

TEST_F(SaveConfigurationTest, KeepsTheAccessRightsOfTheFile) {
  WriteFile("VLX.CFG", "W=US\n");
  ASSERT_EQ(::chmod("VLX.CFG", 0640), 0);
  ASSERT_TRUE(Save());
  struct stat st {};
  ASSERT_EQ(::stat("VLX.CFG", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SaveConfigurationTest, TheBackupLiesBesideTheFileAndNothingElseIsLeft) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  WriteFile("sub/MEINE.CFG", "W=US\r\n");
  ConfigFileNames names;
  names.ConfigFileName = "SUB\\MEINE.CFG"_cp;  // found whatever the letter case
  names.ConfigBackupName = MakeConfigBackupName(names.ConfigFileName);
  ASSERT_TRUE(Save(false, names));
  EXPECT_EQ(CrLfLines(ReadFile("sub/MEINE.CFG"))[0], "W=DM");
  EXPECT_EQ(ReadFile("sub/MEINE.BAK"), "W=US\r\n");
  EXPECT_EQ(test::FolderContents("sub"), (std::vector<std::string>{"MEINE.BAK", "MEINE.CFG"}));
  EXPECT_EQ(test::FolderContents(), std::vector<std::string>{"sub"});
}

TEST_F(SaveConfigurationTest, AFileNamedLikeTheBackupIsStillSaved) {
  WriteFile("VLX.BAK", "W=US\r\n");
  ConfigFileNames names;
  names.ConfigFileName = "VLX.BAK"_cp;
  names.ConfigBackupName = MakeConfigBackupName(names.ConfigFileName);
  ASSERT_TRUE(Save(false, names));
  const std::vector<std::string> lines = CrLfLines(ReadFile("VLX.BAK"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "W=DM");
  EXPECT_EQ(ReadFile("VLX.BK~"), "W=US\r\n");
}

// A last line without a line end keeps its bytes; the settings appended
// after it start on a line of their own (found by fuzzing: a last line
// ending in a lone CR got a second CR).
TEST_F(SaveConfigurationTest, SettingsAppendedAfterAnUnendedLastLineStartANewLine) {
  for (const char* ending : {"", "\r"}) {
    SCOPED_TRACE(std::string("ending ") + (*ending ? "CR" : "none"));
    WriteFile("VLX.CFG", std::string("; Kommentar") + ending);
    ASSERT_TRUE(Save());
    std::vector<std::string> expected = DefaultLines(false);
    expected.insert(expected.begin(), "; Kommentar");
    EXPECT_EQ(ReadFile("VLX.CFG"), Joined(expected));
  }
}

TEST_F(SaveConfigurationTest, AMissingFileWritesNothing) {
  EXPECT_FALSE(Save());
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(SaveConfigurationTest, AScratchFileThatCannotBeCreatedLeavesAllAsItWas) {
  WriteFile("VLX.CFG", "W=US\r\n");
  WriteFile("VLX.BAK", "alt\r\n");
  // A folder that its user may not write in, with a file that he may.
  ASSERT_EQ(::chmod("VLX.CFG", 0666), 0);
  ASSERT_EQ(::chmod(".", 0555), 0);
  const bool refused = test::RunUnprivileged(
      [&] { return SaveConfiguration(config_, colours_, false, ConfigFileNames{}) == FileStatus::NoScratch; });
  ::chmod(".", 0755);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadFile("VLX.CFG"), "W=US\r\n");
  EXPECT_EQ(ReadFile("VLX.BAK"), "alt\r\n");
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{"VLX.BAK", "VLX.CFG"}));
}

// A write that fails part-way (here: the file size limit is reached) must
// not replace the configuration file with a truncated one.
TEST_F(SaveConfigurationTest, AFailedWriteLeavesTheFileAsItWas) {
  const std::string old = std::string(600, ';') + "\r\nW=US\r\n";
  WriteFile("VLX.CFG", old);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1024;
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = Save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile("VLX.CFG"), old);
  EXPECT_EQ(test::FolderContents(), std::vector<std::string>{"VLX.CFG"});
}

}  // namespace
}  // namespace vlx

namespace vlx {

// Without a backup of the old contents the file is not replaced: a backup
// name that cannot be written (here a folder) leaves everything as it was.
TEST_F(SaveConfigurationTest, NoBackupMeansNoReplacement) {
  WriteFile("VLX.CFG", "W=US\r\n");
  ASSERT_EQ(::mkdir("VLX.BAK", 0755), 0);
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadFile("VLX.CFG"), "W=US\r\n");
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{"VLX.BAK", "VLX.CFG"}));
}

}  // namespace vlx

namespace vlx {

// A text value cut to its field may end in blanks or a lone CR; they are
// dropped like the blanks after any value, so that a save and a new reading
// give it back (a CR written at a line's end would be taken as its line end).
// The usage-log name too, cut to its 40 characters before it is completed.
TEST_F(SaveConfigurationTest, ACutValueLosesItsTrailingBlanksAndSurvivesASave) {
  WriteFile("VLX.CFG",
            "W=A   B\r\nz = :v   x\r\nW=DM\rP; Trennzeichen\r\nD=" + std::string(39, 'L') + "\r\xd8\xd8.USE\r\n");
  ReadConfiguration(config_, colours_, false, ConfigFileNames{});
  EXPECT_EQ(config_.CurrencySymbol, "DM"_cp);
  EXPECT_EQ(config_.ZoneSeparator, ":v"_cp);
  EXPECT_EQ(config_.UsageLogName, Text(39, 'L') + "."_cp);
  ASSERT_TRUE(Save());
  Configuration reread;
  ReadConfiguration(reread, colours_, false, ConfigFileNames{});
  EXPECT_EQ(reread.CurrencySymbol, "DM"_cp);
  EXPECT_EQ(reread.ZoneSeparator, ":v"_cp);
  EXPECT_EQ(reread.UsageLogName, config_.UsageLogName);
}

}  // namespace vlx

namespace vlx {

// A usage-log name cut at 40 characters right after a blank: the blank is
// dropped before ".USE" is added, so that the saved name reads back the same.
TEST_F(SaveConfigurationTest, ACutUsageLogNameReadsBackTheSame) {
  WriteFile("VLX.CFG", "D=" + std::string(39, 'A') + " BC\r\n");
  ReadConfiguration(config_, colours_, false, ConfigFileNames{});
  EXPECT_EQ(config_.UsageLogName, Text(39, 'A') + "."_cp);
  ASSERT_TRUE(Save());
  Configuration reread;
  ReadConfiguration(reread, colours_, false, ConfigFileNames{});
  EXPECT_EQ(reread.UsageLogName, config_.UsageLogName);
}

}  // namespace vlx

namespace vlx {

// The unit cost is written with up to three decimals (two at least), rounded
// half away from zero on the decimal number it stands for, as money is; the
// "Kosten pro Einheit" field shows the same three decimals and takes what
// the file will keep. A new reading gives the value the text names, and a
// second save writes the same text.
TEST_F(SaveConfigurationTest, TheUnitCostKeepsThreeDecimalsThroughASaveAndTheDialog) {
  const struct {
    TextView typed;    // as the user types it or the file held it
    TextView written;  // the value after "E=" in the file
    double readBack;
    TextView shown;  // in the dialog
  } cases[] = {
      {"0.23"_cp, " 0.23"_cp, 0.23, "  0.230"_cp},
      {"0.125"_cp, "0.125"_cp, 0.125, "  0.125"_cp},
      {"0.115"_cp, "0.115"_cp, 0.115, "  0.115"_cp},
      {"0.005"_cp, "0.005"_cp, 0.005, "  0.005"_cp},
      {"0"_cp, " 0.00"_cp, 0, "  0.000"_cp},
      {"12.5"_cp, "12.50"_cp, 12.5, " 12.500"_cp},
      {"99.999"_cp, "99.999"_cp, 99.999, " 99.999"_cp},
      {"0.1234"_cp, "0.123"_cp, 0.123, "  0.123"_cp},
      // Ties of the fourth decimal that binary holds just below the tie
      // (0.5005 is 0.50049999...) still round away from zero.
      {"0.5005"_cp, "0.501"_cp, 0.501, "  0.501"_cp},
      {"2.0035"_cp, "2.004"_cp, 2.004, "  2.004"_cp},
      {"0.0005"_cp, "0.001"_cp, 0.001, "  0.001"_cp},
      {"0.0004"_cp, " 0.00"_cp, 0, "  0.000"_cp},
      {"9.9995"_cp, "10.00"_cp, 10, " 10.000"_cp},
      {"999.9996"_cp, "1000.00"_cp, 1000, "1000.000"_cp},
      {"-0.125"_cp, "-0.125"_cp, -0.125, " -0.125"_cp},
      {"-0.0004"_cp, " 0.00"_cp, 0, "  0.000"_cp},
      {"1234567.125"_cp, "1234567.125"_cp, 1234567.125, "1234567.125"_cp},
      {"1e20"_cp, "100000000000000000000.00"_cp, 1e20, "100000000000000000000.000"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    double value = 0;
    ASSERT_TRUE(ParseReal(c.typed, value));
    config_.UnitCost = value;
    WriteFile("VLX.CFG", "E=9\r\n");
    ASSERT_TRUE(Save());
    EXPECT_EQ(CrLfLines(ReadFile("VLX.CFG")).at(0), "E=" + test::Bytes(c.written));

    Configuration reread;
    ColourScheme rereadColours;
    ReadConfiguration(reread, rereadColours, false, ConfigFileNames{});
    EXPECT_EQ(reread.UnitCost, c.readBack);
    EXPECT_EQ(ConfigValueText(kKeyE, reread, rereadColours), c.written);

    // The dialog: what it shows, and what it takes when the value is typed.
    Configuration edited;
    std::vector<DialogField> fields = FurtherParameterFields(edited);
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [](const DialogField& f) { return f.Label == "Kosten pro Einheit"_cp; });
    ASSERT_NE(field, fields.end());
    edited.UnitCost = value;
    EXPECT_EQ(field->Shown(), c.shown);
    field->Take(c.typed);
    EXPECT_EQ(edited.UnitCost, c.readBack);
    EXPECT_EQ(ConfigValueText(kKeyE, edited, rereadColours), c.written);
  }
}

}  // namespace vlx
