/*
 * Checks the conversions between numbers and text, the padding and cutting of texts to a width,
 * and the mapping between UTF-8 and code page 437. The number tests run over tables that pair an
 * input with the success flag and the value left behind. The mapping is tried in both directions,
 * first on sample texts and then byte by byte.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

TEST(TextTest, IntegerConversionAllowsOnlyLeadingBlanks) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // The lowest value is accepted although its magnitude, 2147483648, is one more than a positive
  // int32_t can hold. A blank after the digits is refused, unlike one before them.
  const Case cases[] = {
      {"42", true, 42},
      {"  7", true, 7},
      {"-12", true, -12},
      {"+3", true, 3},
      {"7 ", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"1a", false, 0},
      {"-", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"99999999999999999999", false, 0},
      {"0x10", false, 0},
      {"\x01\xff", false, 0},
  };
  for (const Case& c : cases) {
    // Starting from 99 shows that a failed conversion sets the value to 0 and does not leave it
    // untouched.
    int32_t value = 99;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(IntegerValue(c.text), c.value);
  }
}

TEST(TextTest, RealConversion) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"0.23", true, 0.23}, {" 38.571", true, 38.571}, {"720", true, 720}, {".5", true, 0.5}, {"5.", true, 5},
      {"-1.5", true, -1.5}, {"1e3", true, 1000},       {"0,23", false, 0}, {"abc", false, 0}, {"", false, 0},
      {"1.2.3", false, 0},  {"1e999", false, 0},       {"nan", false, 0},  {"inf", false, 0},
  };
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_EQ(ParseReal(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST(TextTest, NumberTexts) {
  EXPECT_EQ(ZeroPad(7, 2), "07"_cp);
  EXPECT_EQ(ZeroPad(123, 2), "123"_cp);
  EXPECT_EQ(ZeroPad(1992, 2), "1992"_cp);
  EXPECT_EQ(ZeroPad(5, 4), "0005"_cp);
  EXPECT_EQ(FixedText(0.23, 5, 2), " 0.23"_cp);
  EXPECT_EQ(FixedText(720, 7, 3), "720.000"_cp);
  EXPECT_EQ(FixedText(4.42, 7, 3), "  4.420"_cp);
  // 1e300 has 301 digits before the point; the point and three decimals make 305, so the width of
  // 7 is a minimum.
  EXPECT_EQ(FixedText(1e300, 7, 3).size(), 305u);  // huge values keep all digits
  EXPECT_EQ(PadLeft("ab"_cp, 4), "  ab"_cp);
  EXPECT_EQ(PadRight("ab"_cp, 4), "ab  "_cp);
  EXPECT_EQ(PadRight("abcde"_cp, 4), "abcde"_cp);
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(CutText("abcdef"_cp, 3), "abc"_cp);
}

TEST(TextTest, ALongNameKeepsItsEnd) {
  EXPECT_EQ(NameEndWithin("/a/b/VLX.LOG"_cp, 12), "/a/b/VLX.LOG"_cp);
  // The name has 12 characters. At a width of 11 the three dots leave room for its last 8,
  // "/VLX.LOG"; at 3 there is room for the dots alone.
  EXPECT_EQ(NameEndWithin("/a/b/VLX.LOG"_cp, 11), ".../VLX.LOG"_cp);
  EXPECT_EQ(NameEndWithin("/a/b/VLX.LOG"_cp, 3), "..."_cp);
}

TEST(Cp437Test, GermanTextsAndGlyphs) {
  EXPECT_EQ(test::Bytes("äöüÄÖÜß"_cp), "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(test::Bytes("√"_cp), "\xFB");
  EXPECT_EQ(test::Bytes("\x10 Text"_cp), "\x10 Text");  // ASCII and control bytes stay
  EXPECT_EQ(Cp437(std::string_view("€")), "?"_cp);      // at run time: no glyph
  EXPECT_EQ(Cp437(std::string_view("\xC3")), "?"_cp);   // broken UTF-8
  // Control bytes turn into their glyphs in this direction, 0x10 into ► and 0x1B into ←, whereas
  // Cp437 above leaves 0x10 as it is.
  EXPECT_EQ(Utf8OfCp437(test::TextOf("\x10\xFB\xC9\x1B")), "►√╔←");
  // Every byte but the blanks has a glyph of its own, and the glyph maps back.
  for (int b = 1; b < 255; ++b) {
    uint8_t back = 0;
    ASSERT_TRUE(Cp437FromCodePoint(Cp437Glyph(static_cast<uint8_t>(b)), back)) << b;
    // Byte 0 is shown as a blank too, as checked below, so a blank's code point does not tell
    // which byte it came from. The lookup must still succeed for 0x20.
    if (b != 0x20) {
      EXPECT_EQ(back, b) << b;
    }
  }
  EXPECT_EQ(Cp437Glyph(0x00), U' ');
}

}  // namespace
}  // namespace vlx
