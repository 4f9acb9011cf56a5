/*
 * Checks how a run is set up from its command line and configuration: the file names, the usage
 * logs to read and the memory ceiling of the tables. In each case an explicit value takes
 * precedence and a default fills the gap.
 */
#include "domain/config/run_setup.h"

#include <gtest/gtest.h>

#include "base/file_names.h"
#include "base/memory_budget.h"

namespace vlx {
namespace {

TEST(RunSetupTest, FileNamesFromParameters) {
  struct Case {
    std::vector<Text> parameters;
    TextView config;
    TextView holidays;
    TextView backup;  // beside the configuration, named after it
  };
  // The first parameter names the configuration, the second the holiday file, and a third changes
  // neither. A name ending in a slash or backslash is a folder and gets the default file name. An
  // extension is added only if the last part has none, so the dot in "x.d\cfg" does not count.
  const Case cases[] = {
      {{}, "VLX.CFG"_cp, "VLXFEIER.CFG"_cp, "VLX.BAK"_cp},
      {{"C:\\TOOLS\\"_cp}, "C:\\TOOLS\\VLX.CFG"_cp, "VLXFEIER.CFG"_cp, "C:\\TOOLS\\VLX.BAK"_cp},
      {{"MEINE"_cp}, "MEINE.CFG"_cp, "VLXFEIER.CFG"_cp, "MEINE.BAK"_cp},
      {{"A.B"_cp}, "A.B"_cp, "VLXFEIER.CFG"_cp, "A.BAK"_cp},
      {{"X"_cp, "Y\\"_cp}, "X.CFG"_cp, "Y\\VLXFEIER.CFG"_cp, "X.BAK"_cp},
      {{"conf/"_cp, "../f/feier"_cp}, "conf/VLX.CFG"_cp, "../f/feier.CFG"_cp, "conf/VLX.BAK"_cp},
      {{"x.d\\cfg"_cp, "a"_cp, "ignored"_cp}, "x.d\\cfg.CFG"_cp, "a.CFG"_cp, "x.d\\cfg.BAK"_cp},
      {{"kleine.cfg"_cp}, "kleine.cfg"_cp, "VLXFEIER.CFG"_cp, "kleine.BAK"_cp},  // letters stay as typed
      {{"ALT.BAK"_cp}, "ALT.BAK"_cp, "VLXFEIER.CFG"_cp, "ALT.BK~"_cp},           // the backup is never the file
  };
  for (const Case& c : cases) {
    ConfigFileNames files;
    // Preset because with fewer than two parameters this name must come out unchanged.
    Text holidays = "VLXFEIER.CFG"_cp;
    ApplyCommandLine(c.parameters, files, holidays);
    EXPECT_EQ(files.ConfigFileName, c.config);
    EXPECT_EQ(holidays, c.holidays);
    EXPECT_EQ(files.ConfigBackupName, c.backup);
  }
}

// Names of the command line are taken whole; names kept in 40 characters
// (the usage log's) are cut before anything is appended.
TEST(RunSetupTest, LongNamesAreCutBeforeAnythingIsAppended) {
  const Text name45(45, 'N');
  ConfigFileNames files;
  // Left empty to show that the default name added to a folder does not come from this variable.
  Text holidays;
  ApplyCommandLine({name45, name45 + "/"_cp}, files, holidays);
  EXPECT_EQ(files.ConfigFileName, name45 + ".CFG"_cp);
  EXPECT_EQ(holidays, name45 + "/VLXFEIER.CFG"_cp);
  // The folder has 37 characters, so "VLX" fills the limit of 40 exactly and no room remains for
  // ".CFG".
  const Text folder = Text(36, 'd') + "\\"_cp;
  EXPECT_EQ(CompleteFileName(folder, "VLX"_cp, ".CFG"_cp, 40), folder + "VLX"_cp);
  EXPECT_EQ(CompleteFileName(Text(10000, 'x'), "VLX"_cp, ".CFG"_cp, 40), Text(40, 'x'));
}

TEST(RunSetupTest, LogsNamedOnTheCommandLineComeBeforeTheConfiguredOne) {
  Configuration config;
  config.UsageLogName = "VL.USE"_cp;
  EXPECT_EQ(UsageLogsToRead({}, config), std::vector<Text>{"VL.USE"_cp});
  // Out of year order on purpose: the names must come back in the order given, without the
  // configured log.
  const std::vector<Text> named = {"1992.USE"_cp, "1991.USE"_cp};
  EXPECT_EQ(UsageLogsToRead(named, config), named);
}

TEST(RunSetupTest, MemoryCeilingOfTheTables) {
  struct Case {
    bool classic;
    // A given ceiling wins over the classic setting, whether it lies below the default, as 5000
    // does, or above it.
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
