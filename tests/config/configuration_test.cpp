/*
 * Checks the numbered table of configuration keys, the mapping from colour keys to fields of a
 * ColourScheme, the default settings and the comparison that tells whether two configurations read
 * the log alike. Key numbers tie these parts together: FindConfigKey turns a key's text into a
 * number, and the colour and value functions take that number. Numbers start at 1 and 0 means not
 * found, so the table index is the number minus 1. Each test builds its own Configuration or
 * ColourScheme, so the tests can run in any order.
 */
#include "domain/config/configuration.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "domain/config/config_file.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

// The order matters: the key table test appends these suffixes first to FM and then to FC and
// expects the table to follow the same sequence. A suffix added here changes the expected table
// size and the count of 21 distinct slots further down.
const char* const kColourSuffixes[] = {"MH", "MV", "MF", "AH", "AV", "AF", "FH", "FV", "FF", "LH", "LV",
                                       "SH", "SV", "EH", "EV", "H",  "V0", "V1", "V2", "V3", "V4"};

TEST(ConfigKeyTableTest, HoldsEveryKeyOnceInItsGroupOrder) {
  // Builds the whole table independently of the code under test: 14 single keys, 20 for N and T,
  // 42 colour keys, W, 40 for UB and UE, then JA and KL, 119 in all. A key inserted in the middle
  // shifts the number of each key behind it.
  std::vector<std::string> expected = {"D",  "E",   "Z",   "B",   "AM",  "JH",  "SD",
                                       "ED", "MDE", "MDA", "MUE", "MUA", "MME", "MMA"};
  for (const char* group : {"N", "T"}) {
    for (int zone = 0; zone < 10; ++zone) expected.push_back(group + std::to_string(zone));
  }
  for (const char* set : {"FM", "FC"}) {
    for (const char* suffix : kColourSuffixes) expected.push_back(std::string(set) + suffix);
  }
  expected.emplace_back("W");
  for (const char* group : {"UB1", "UB2", "UE1", "UE2"}) {
    for (int zone = 0; zone < 10; ++zone) expected.push_back(group + std::to_string(zone));
  }
  expected.emplace_back("JA");
  expected.emplace_back("KL");
  // Must stop the test on a mismatch, because the loop below indexes ConfigKeyTable up to the
  // expected size.
  ASSERT_EQ(expected.size(), ConfigKeyTable.size());
  std::set<std::string_view> distinct;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i], test::Bytes(ConfigKeyTable[i])) << "key number " << i + 1;
    // The lookup must return the position plus one, so "D" at index 0 gives 1 and "N0" at index 14
    // gives 15.
    EXPECT_EQ(FindConfigKey(test::TextOf(expected[i])), static_cast<int>(i) + 1);
    distinct.insert(ConfigKeyTable[i].Bytes());
  }
  EXPECT_EQ(distinct.size(), kConfigKeyCount);
}

TEST(ConfigKeyTableTest, GroupNumbersNameTheirKeys) {
  // Pins the named constants to the table. Those that start a group are the base for counting on
  // inside it: with kKeyN0 at 15, N5 is number 20.
  const struct {
    int number;
    TextView key;
  } cases[] = {
      {kKeyD, "D"_cp},
      {kKeyE, "E"_cp},
      {kKeyZ, "Z"_cp},
      {kKeyB, "B"_cp},
      {kKeyAM, "AM"_cp},
      {kKeyJH, "JH"_cp},
      {kKeySD, "SD"_cp},
      {kKeyED, "ED"_cp},
      {kKeyMDE, "MDE"_cp},
      {kKeyMDA, "MDA"_cp},
      {kKeyMUE, "MUE"_cp},
      {kKeyMUA, "MUA"_cp},
      {kKeyMME, "MME"_cp},
      {kKeyMMA, "MMA"_cp},
      {kKeyN0, "N0"_cp},
      {kKeyT0, "T0"_cp},
      {kKeyMonochrome0, "FMMH"_cp},
      {kKeyColour0, "FCMH"_cp},
      {kKeyW, "W"_cp},
      {kKeyUB10, "UB10"_cp},
      {kKeyUB20, "UB20"_cp},
      {kKeyUE10, "UE10"_cp},
      {kKeyUE20, "UE20"_cp},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfigKeyTable[c.number - 1], c.key);
  EXPECT_EQ(FindConfigKey("fcmh"_cp), 0) << "the lookup itself compares exactly";
  // An empty key and a well-formed but absent one both give 0; the UE groups end with UE2, so UE30
  // has no entry.
  EXPECT_EQ(FindConfigKey(""_cp), 0);
  EXPECT_EQ(FindConfigKey("UE30"_cp), 0);
}

TEST(ColourKeyTest, BothSetsNameTheSameSlotsAndEverySlotOnce) {
  ColourScheme colours;
  std::set<const uint8_t*> slots;
  for (const char* suffix : kColourSuffixes) {
    const int mono = FindConfigKey(test::TextOf(std::string("FM") + suffix));
    const int colour = FindConfigKey(test::TextOf(std::string("FC") + suffix));
    // Without this stop, two null pointers would compare equal in the next check and the pair
    // would pass without naming a slot.
    ASSERT_NE(ColourSlotOfKey(colours, mono), nullptr) << suffix;
    EXPECT_EQ(ColourSlotOfKey(colours, mono), ColourSlotOfKey(colours, colour)) << suffix;
    slots.insert(ColourSlotOfKey(colours, mono));
  }
  // One address for each of the 21 suffixes; a smaller set would mean that two suffixes share a
  // field.
  EXPECT_EQ(slots.size(), 21u);
  // W directly follows the last colour key, FCV4, so it tests the upper edge of the range. Number
  // 0 is what a failed lookup returns, and it must give null too.
  EXPECT_EQ(ColourSlotOfKey(colours, kKeyW), nullptr);
  EXPECT_EQ(ColourSlotOfKey(colours, 0), nullptr);
}

TEST(ColourKeyTest, SuffixesNameTheirSlots) {
  ColourScheme c;
  const struct {
    const char* suffix;
    // Points into the scheme above, so the check compares addresses. Comparing values could not
    // tell two fields with the same colour apart.
    uint8_t* slot;
  } cases[] = {
      {"MH", &c.MenuBack},      {"MV", &c.MenuText},      {"MF", &c.MenuHotKey},    {"AH", &c.MenuBarBack},
      {"AV", &c.MenuBarText},   {"AF", &c.MenuBarHotKey}, {"FH", &c.HelpBack},      {"FV", &c.HelpNormal},
      {"FF", &c.HelpBold},      {"LH", &c.LastLineBack},  {"LV", &c.LastLineFore},  {"SH", &c.StatusBack},
      {"SV", &c.StatusFore},    {"EH", &c.InputBack},     {"EV", &c.InputFore},     {"H", &c.OutputBack},
      {"V0", &c.OutputNormal},  {"V1", &c.OutputColour1}, {"V2", &c.OutputColour2}, {"V3", &c.OutputColour3},
      {"V4", &c.OutputColour4},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ColourSlotOfKey(c, FindConfigKey(test::TextOf(std::string("FC") + k.suffix))), k.slot) << k.suffix;
  }
}

// The flag selects the set in use: with true the FM keys count and the FC keys are unused, with
// false it is the reverse. The first and last suffix, MH and V4, probe the edges of the sets.
TEST(ColourKeyTest, OnlyTheSetOfTheOtherDisplayIsUnused) {
  EXPECT_TRUE(IsUnusedColourKey(FindConfigKey("FMMH"_cp), false));
  EXPECT_TRUE(IsUnusedColourKey(FindConfigKey("FMV4"_cp), false));
  EXPECT_FALSE(IsUnusedColourKey(FindConfigKey("FCMH"_cp), false));
  EXPECT_FALSE(IsUnusedColourKey(FindConfigKey("FCV4"_cp), false));
  EXPECT_TRUE(IsUnusedColourKey(FindConfigKey("FCMH"_cp), true));
  EXPECT_TRUE(IsUnusedColourKey(FindConfigKey("FCV4"_cp), true));
  EXPECT_FALSE(IsUnusedColourKey(FindConfigKey("FMMH"_cp), true));
  // Keys outside both colour sets are in use on either display, including W, the direct neighbour
  // of FCV4.
  for (const char* other : {"MMA", "N0", "W", "UB10"}) {
    EXPECT_FALSE(IsUnusedColourKey(FindConfigKey(test::TextOf(other)), true)) << other;
    EXPECT_FALSE(IsUnusedColourKey(FindConfigKey(test::TextOf(other)), false)) << other;
  }
}

TEST(SetDefaultConfigurationTest, ResetsEveryFieldAndTheColoursOfTheDisplay) {
  Configuration config;
  ColourScheme colours;
  // Starts from altered values, some of them inside arrays, so that a field the reset skipped
  // would still show its old value.
  config.UsageLogName = "X.USE"_cp;
  config.UnitCost = 9;
  config.RealCostMethod = false;
  config.YearWindowBegin = 2000;
  config.PeriodBegin = CalendarDate{2, 2, 2002};
  config.NightInterval[2] = 1;
  config.DayTariff1End[6] = 3;
  config.MailboxExclude = "X*"_cp;
  colours.MenuBack = 9;

  SetDefaultConfiguration(config, colours, true);
  const Configuration fresh;
  for (int key = 1; key <= static_cast<int>(kConfigKeyCount); ++key) {
    // Compares by the text of each key's value. Both sides are given the same colours, so this
    // loop can only reveal differences in the configuration; the colours are checked by number
    // below.
    EXPECT_EQ(ConfigValueText(key, config, colours), ConfigValueText(key, fresh, colours)) << ConfigKeyTable[key - 1];
  }
  EXPECT_EQ(config.PeriodBegin.Year, 1950);
  EXPECT_EQ(config.PeriodEnd.Year, 2049);
  EXPECT_EQ(colours.MenuBack, 0);
  EXPECT_EQ(colours.LastLineBack, 7);

  // The second call works on the colours left by the first, so it must overwrite 0 and 7 with 2.
  SetDefaultConfiguration(config, colours, false);
  EXPECT_EQ(colours.MenuBack, 2);
  EXPECT_EQ(colours.LastLineBack, 2);
}

// What the reading uses, and nothing else, makes two configurations read
// the log differently.
TEST(SameReadingSettingsTest, OnlyWhatTheReadingUsesCounts) {
  struct Case {
    const char* field;
    // Changes one setting to something other than its default. A value equal to the default would
    // leave both configurations alike and prove nothing, which is why UE16 takes 19 where the
    // default is 20.
    std::function<void(Configuration&)> change;
    bool readsAlike;
  };
  const Case cases[] = {
      {"SD", [](Configuration& c) { c.PeriodBegin.Day = 2; }, false},
      {"ED", [](Configuration& c) { c.PeriodEnd.Year = 2000; }, false},
      {"N5", [](Configuration& c) { c.NightInterval[5] = 1; }, false},
      {"T9", [](Configuration& c) { c.DayInterval[9] = 1; }, false},
      {"UB13", [](Configuration& c) { c.DayTariff1Begin[3] = 7; }, false},
      {"UB20", [](Configuration& c) { c.DayTariff2Begin[0] = 1; }, false},
      {"UE16", [](Configuration& c) { c.DayTariff1End[6] = 19; }, false},
      {"UE29", [](Configuration& c) { c.DayTariff2End[9] = 23; }, false},
      {"D", [](Configuration& c) { c.UsageLogName = "ALT.USE"_cp; }, false},
      {"Z", [](Configuration& c) { c.ZoneSeparator = "#"_cp; }, false},
      {"B", [](Configuration& c) { c.RealCostMethod = false; }, false},
      {"AM", [](Configuration& c) { c.MaxMailboxes = 7; }, false},
      {"JA", [](Configuration& c) { c.YearWindowBegin = 1980; }, false},
      // The reports apply these to what was read.
      {"E", [](Configuration& c) { c.UnitCost = 0.12; }, true},
      {"W", [](Configuration& c) { c.CurrencySymbol = "EUR"_cp; }, true},
      {"MDE", [](Configuration& c) { c.DownloadInclude = "*.ZIP"_cp; }, true},
      {"MMA", [](Configuration& c) { c.MailboxExclude = "X*"_cp; }, true},
      // Taken once at start.
      {"KL", [](Configuration& c) { c.Classic = true; }, true},
  };
  const Configuration before;
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the changes from adding up, so a difference can only come
    // from the one field named.
    Configuration after = before;
    c.change(after);
    EXPECT_EQ(SameReadingSettings(before, after), c.readsAlike) << c.field;
  }
  EXPECT_TRUE(SameReadingSettings(before, before));
}

// The fractional interval defaults are the decimals as written, so that
// they come back unchanged through the file.
TEST(SetDefaultConfigurationTest, IntervalsAreTheWrittenDecimals) {
  Configuration config;
  ColourScheme colours;
  SetDefaultConfiguration(config, colours, false);
  // Exact equality is intended: a default computed as 32.0 / 3 instead of written as 10.667 would
  // fail here.
  EXPECT_EQ(config.NightInterval[2], 38.571);
  EXPECT_EQ(config.NightInterval[7], 10.667);
  EXPECT_EQ(config.NightInterval[8], 4.42);
  EXPECT_EQ(config.DayInterval[7], 10.667);
  // Index 6 ends at 20 while its neighbour 5 ends at 18, so one value for the whole array would
  // not do.
  EXPECT_EQ(config.DayTariff1End[6], 20);
  EXPECT_EQ(config.DayTariff1End[5], 18);
}

}  // namespace
}  // namespace vlx
