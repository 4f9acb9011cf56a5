#include "domain/reports/report_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/cp437.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

TEST(ReportFormatTest, FormatDateWritesTwoDigitsPerPart) {
  // The year modulo 100, which the year window reads back.
  struct Case {
    CalendarDate date;
    TextView text;
  };
  const Case cases[] = {
      {{1, 2, 1991}, "01.02.91"_cp},
      {{31, 12, 1999}, "31.12.99"_cp},
      {{1, 1, 2000}, "01.01.00"_cp},
      {{29, 2, 2096}, "29.02.96"_cp},
      {{5, 3, 2005}, "05.03.05"_cp},
      {{31, 12, 2049}, "31.12.49"_cp},
      {{24, 12, 1899}, "24.12.99"_cp},
      {{0, 0, 0}, "00.00.00"_cp},
      // Parts that no valid date has still give 8 characters.
      {{255, 100, 1999}, "25.10.99"_cp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDate(c.date), c.text) << int(c.date.Day) << "." << int(c.date.Month) << "." << c.date.Year;
  }
}

TEST(ReportFormatTest, ZeroFillTurnsEveryBlankIntoZero) {
  Text text = " 1 2  "_cp;
  ZeroFill(text);
  EXPECT_EQ(text, "010200"_cp);
}

TEST(ReportFormatTest, FormatCostRoundsToCentsRightAlignedInEight) {
  struct Case {
    double money;
    TextView text;
  };
  const Case cases[] = {
      {1.5, "    1.50"_cp},
      {0.0, "    0.00"_cp},
      {0.23, "    0.23"_cp},
      {0.004, "    0.00"_cp},
      {0.005, "    0.01"_cp},
      {0.125, "    0.13"_cp},  // a half cent rounds up, not to even
      {2.675, "    2.68"_cp},  // held as 2.67499999...; rounded as the decimal amount
      {1.005, "    1.01"_cp},
      {0.994999, "    0.99"_cp},
      {0.995, "    1.00"_cp},
      {99999.994, "99999.99"_cp},
      {99999.995, "100000.00"_cp},  // wider than 8: all digits kept
      {12345678.9, "12345678.90"_cp},
      {-1.5, "   -1.50"_cp},
      {-0.125, "   -0.13"_cp},
      {-0.001, "    0.00"_cp},  // no negative zero
      {123456789012.34, "123456789012.34"_cp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCost(c.money), c.text) << c.money;
  }
}

TEST(ReportFormatTest, FormatCostOfAbsurdAmountsStaysATextOfNumbers) {
  const double values[] = {
      1e15, -1e15, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e-300};
  for (const double v : values) {
    const Text text = FormatCost(v);
    EXPECT_GE(text.size(), 8u) << v;
    if (std::isfinite(v)) {
      EXPECT_NE(text.find('.'), Text::npos) << v;
      EXPECT_EQ(text.substr(text.size() - 3), ".00"_cp) << v;
    }
  }
  EXPECT_EQ(FormatCost(1e15), "1000000000000000.00"_cp);
}

TEST(ReportFormatTest, CostOfTakesThirtyTwoBitUnitsWhole) {
  EXPECT_EQ(FormatCost(CostOf(100, 0.23)), "   23.00"_cp);
  EXPECT_EQ(FormatCost(CostOf(0, 0.23)), "    0.00"_cp);
  EXPECT_EQ(FormatCost(CostOf(3, 0.115)), "    0.35"_cp);
  // A unit sum beyond 16 bits is priced with its true value ...
  EXPECT_EQ(FormatCost(CostOf(65536, 1.0)), "65536.00"_cp);
  // ... and so is the largest unsigned 32-bit sum.
  EXPECT_EQ(FormatCost(CostOf(uint32_t{4294967295u}, 0.23)), "987842477.85"_cp);
  EXPECT_EQ(FormatCost(CostOf(int32_t{-10}, 0.23)), "   -2.30"_cp);
  EXPECT_EQ(FormatCost(CostOf(7, 0.0)), "    0.00"_cp);
}

TEST(ReportFormatTest, NameMaskMatchFollowsTheMaskPositionByPosition) {
  struct Case {
    const char* mask;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"MAIL", "MAILBOX", true},
      {"M?IL*", "MEILE", true},
      {"MAILBOX", "MAIL", false},  // position 5 lies beyond the text
      {"MAI?", "MAI", true},       // "?" also accepts a missing character
      {"*", "", true},
      {"*", "IRGENDWAS", true},
      {"?", "", true},
      {"??X", "AB", false},
      {"mail", "MaIlBoX", true},    // letters raised on both sides
      {"MAUS MS", "MAUSMS", true},  // blanks left out on both sides
      {"MAUSMS", "M A U S M S", true},
      {"MAUS*XYZ", "MAUS", true},  // nothing after "*" is looked at
      {"A*", "B", false},
      {"MÜNCHEN", "münchen", false},  // umlauts are not raised
      {"MÜNCHEN", "MÜNCHEN BOX", true},
      {"X", "x", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameMaskMatch(Cp437(c.mask), Cp437(c.text)), c.match) << '"' << c.mask << "\" / \"" << c.text << '"';
  }
  // Any bytes at all, control characters and NUL included.
  EXPECT_TRUE(NameMaskMatch(test::TextOf("\xff\x01*"), test::TextOf("\xff\x01rest")));
  EXPECT_FALSE(NameMaskMatch(test::TextOf("\xff\x01"), test::TextOf("\xfe\x01")));
  EXPECT_TRUE(NameMaskMatch(test::TextOf(std::string("A\0?", 3)), test::TextOf(std::string("A\0B", 3))));
  EXPECT_FALSE(NameMaskMatch(test::TextOf(std::string("A\0", 2)), "A"_cp));
}

TEST(ReportFormatTest, AnEmptyMaskMatchesNothingButABlankMaskMatchesEverything) {
  for (const char* text : {"", " ", "MAILBOX", "A.ZIP"}) {
    EXPECT_FALSE(NameMaskMatch(""_cp, test::TextOf(text))) << text;
    EXPECT_FALSE(FileMaskMatch(""_cp, test::TextOf(text))) << text;
    // A mask of blanks is not empty; without its blanks it ends at once.
    EXPECT_TRUE(NameMaskMatch("   "_cp, test::TextOf(text))) << text;
    EXPECT_TRUE(FileMaskMatch(" "_cp, test::TextOf(text))) << text;
  }
}

TEST(ReportFormatTest, FileMaskMatchMatchesNameAndExtensionApart) {
  struct Case {
    const char* mask;
    const char* fileName;
    bool match;
  };
  const Case cases[] = {
      {"*.ZIP", "A.ZIP", true},
      {"*.ZIP", "A.ZIPPED", true},
      {"*.ZIP", "README", false},    // the empty extension has no Z
      {"READ", "README.TXT", true},  // no "." in the mask: any extension
      {"a b.*", "AB.TXT", true},     // blanks removed, letters raised
      {"*.*", "A.ZIP", true},
      {"*.*", "README", true},
      {"*.*", "", true},
      {"*.ZIP", "A.ARJ", false},
      {"B*.ZIP", "A.ZIP", false},  // the name part fails first
      {"A.Z?P", "A.ZAP", true},
      {"A.Z?P", "a.zip", true},
      {"A.ZIP", "A.Z", false},
      {".ZIP", "ANY.ZIP", true},  // an empty name part accepts any name
      {".", "ANY.THING", true},
      {"A.*.B", "A.X", true},  // split at the first "." only
      {"A.B.C", "A.B.C", true},
      {"A.B.C", "A.B.D", false},
      {"ABC", "AB", false},
      {"VLX?????.ZIP", "VLX.ZIP", true},
      {"VLX     .ZIP", "VLX.ZIP", true},  // a padded mask as a form stores it
      {"*.ZIP", "ARC     .ZIP", true},    // a padded table name
      {"*.ZIP", "ARCHIV.ZIP  ", true},
      {"?.?", ".", true},
      {"*\xff.?", "\x80.", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileMaskMatch(test::TextOf(c.mask), test::TextOf(c.fileName)), c.match)
        << '"' << c.mask << "\" / \"" << c.fileName << '"';
  }
}

TEST(ReportFormatTest, FiltersKeepWhatIncludeMatchesAndExcludeDoesNot) {
  struct Case {
    const char* include;
    const char* exclude;
    const char* name;
    bool keep;
  };
  const Case fileCases[] = {
      {"*.*", "", "A.ZIP", true},  // an empty exclude mask excludes nothing
      {"", "", "A.ZIP", false},    // an empty include mask lists nothing
      {"*.*", "*.GIF", "A.GIF", false}, {"*.*", "*.GIF", "A.ZIP", true},
      {"*.ZIP", "X*", "XA.ZIP", false}, {"*.ZIP", "X*", "AX.ZIP", true},
  };
  for (const Case& c : fileCases) {
    EXPECT_EQ(FileMasksKeep(test::TextOf(c.include), test::TextOf(c.exclude), test::TextOf(c.name)), c.keep)
        << c.include << " / " << c.exclude << " / " << c.name;
  }
  const Case nameCases[] = {
      {"*", "", "MAUS MS", true},          {"", "", "MAUS MS", false},           {"*", "MAUS*", "MAUS MS", false},
      {"MAUS*", "MAUSB", "MAUS MS", true}, {"MAUS*", "MAUSM", "MAUS MS", false},
  };
  for (const Case& c : nameCases) {
    EXPECT_EQ(NameMasksKeep(test::TextOf(c.include), test::TextOf(c.exclude), test::TextOf(c.name)), c.keep)
        << c.include << " / " << c.exclude << " / " << c.name;
  }
}

}  // namespace
}  // namespace vlx
