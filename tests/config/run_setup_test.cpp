#include "domain/config/run_setup.h"

#include <gtest/gtest.h>

#include "base/file_names.h"
#include "base/memory_budget.h"

namespace vlx {
namespace {

TEST(RunSetupTest, FileNamesFromParameters) {
  struct Case {
    std::vector<std::string> parameters;
    const char* config;
    const char* holidays;
    const char* backup;  // beside the configuration, named after it
  };
  const Case cases[] = {
      {{}, "VLX.CFG", "VLXFEIER.CFG", "VLX.BAK"},
      {{"C:\\TOOLS\\"}, "C:\\TOOLS\\VLX.CFG", "VLXFEIER.CFG", "C:\\TOOLS\\VLX.BAK"},
      {{"MEINE"}, "MEINE.CFG", "VLXFEIER.CFG", "MEINE.BAK"},
      {{"A.B"}, "A.B", "VLXFEIER.CFG", "A.BAK"},
      {{"X", "Y\\"}, "X.CFG", "Y\\VLXFEIER.CFG", "X.BAK"},
      {{"conf/", "../f/feier"}, "conf/VLX.CFG", "../f/feier.CFG", "conf/VLX.BAK"},
      {{"x.d\\cfg", "a", "ignored"}, "x.d\\cfg.CFG", "a.CFG", "x.d\\cfg.BAK"},
      {{"kleine.cfg"}, "kleine.cfg", "VLXFEIER.CFG", "kleine.BAK"},  // letters stay as typed
      {{"ALT.BAK"}, "ALT.BAK", "VLXFEIER.CFG", "ALT.BK~"},           // the backup is never the file
  };
  for (const Case& c : cases) {
    ConfigFileNames files;
    Text holidays = "VLXFEIER.CFG";
    ApplyCommandLine(c.parameters, files, holidays);
    EXPECT_EQ(files.ConfigFileName, c.config);
    EXPECT_EQ(holidays, c.holidays);
    EXPECT_EQ(files.ConfigBackupName, c.backup);
  }
}

// Names of the command line are taken whole; names kept in 40 characters
// (the usage log's) are cut before anything is appended.
TEST(RunSetupTest, LongNamesAreCutBeforeAnythingIsAppended) {
  const std::string name45(45, 'N');
  ConfigFileNames files;
  Text holidays;
  ApplyCommandLine({name45, name45 + "/"}, files, holidays);
  EXPECT_EQ(files.ConfigFileName, name45 + ".CFG");
  EXPECT_EQ(holidays, name45 + "/VLXFEIER.CFG");
  const std::string folder = std::string(36, 'd') + "\\";
  EXPECT_EQ(CompleteFileName(folder, "VLX", ".CFG", 40), folder + "VLX");
  EXPECT_EQ(CompleteFileName(std::string(10000, 'x'), "VLX", ".CFG", 40), std::string(40, 'x'));
}

TEST(RunSetupTest, LogsNamedOnTheCommandLineComeBeforeTheConfiguredOne) {
  Configuration config;
  config.UsageLogName = "VL.USE";
  EXPECT_EQ(UsageLogsToRead({}, config), std::vector<Text>{"VL.USE"});
  const std::vector<Text> named = {"1992.USE", "1991.USE"};
  EXPECT_EQ(UsageLogsToRead(named, config), named);
}

TEST(RunSetupTest, MemoryCeilingOfTheTables) {
  struct Case {
    bool classic;
    std::optional<uint64_t> given;
    uint64_t ceiling;
  };
  const Case cases[] = {
      {false, std::nullopt, kDefaultMemoryBudget},
      {true, std::nullopt, kClassicMemoryBudget},
      {false, 5000, 5000},
      {true, 3 * kDefaultMemoryBudget, 3 * kDefaultMemoryBudget},
  };
  for (const Case& c : cases) EXPECT_EQ(TableMemoryCeiling(c.classic, c.given), c.ceiling) << c.classic;
}

}  // namespace
}  // namespace vlx
