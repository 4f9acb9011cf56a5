#include "base/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/text_bytes.h"

namespace vlx {
namespace {

// Converted while compiling: a constant expression, usable where one is
// needed.
static_assert(TextView("Löschen"_cp).Bytes() == "L\x94schen");
static_assert(TextView("Übersicht"_cp).Bytes() ==
              "\x9A"
              "bersicht");

struct LiteralCase {
  TextView Converted;
  std::string Utf8;
  std::string Bytes;
};

TEST(Cp437Test, LiteralsConvertAsAtRunTime) {
  const LiteralCase cases[] = {
      {"Löschen"_cp, "Löschen", "L\x94schen"},
      {"Ändern"_cp, "Ändern", "\x8Endern"},
      {"grün weiß"_cp, "grün weiß", "gr\x81n wei\xE1"},
      {"ÄÖÜäöü"_cp, "ÄÖÜäöü", "\x8E\x99\x9A\x84\x94\x81"},
      {"°±²µ½"_cp, "°±²µ½", "\xF8\xF1\xFD\xE6\xAB"},
      {"═║╔┼"_cp, "═║╔┼", "\xCD\xBA\xC9\xC5"},
      {"plain ASCII ~"_cp, "plain ASCII ~", "plain ASCII ~"},
      {""_cp, "", ""},
  };
  for (const LiteralCase& c : cases) {
    EXPECT_EQ(test::Bytes(c.Converted), c.Bytes) << c.Utf8;
    EXPECT_EQ(Cp437(c.Utf8).Bytes(), c.Bytes) << c.Utf8;
  }
}

TEST(Cp437Test, LiteralJoinsStrings) {
  EXPECT_EQ((Text("x"_cp) + "für"_cp).Bytes(), "xf\x81r");
  EXPECT_EQ(("für"_cp + Text("x"_cp)).Bytes(), "f\x81rx");
  const Text text = "Größe"_cp;
  EXPECT_EQ(text.Bytes(),
            "Gr\x94\xE1"
            "e");
}

// The search made while compiling and the table of the run time give the
// same byte for every glyph, and every glyph leads back to its byte
// (the blank of 0x00 and 0x20 leads to 0x20).
TEST(Cp437Test, ByteOfEveryGlyphAgreesAtCompileAndRunTime) {
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = Cp437Glyph(static_cast<uint8_t>(b));
    uint8_t searched = 0;
    uint8_t looked_up = 0;
    ASSERT_TRUE(Cp437ByteOf(glyph, searched)) << b;
    ASSERT_TRUE(Cp437FromCodePoint(glyph, looked_up)) << b;
    EXPECT_EQ(searched, looked_up) << b;
    EXPECT_EQ(searched, b == 0 ? 0x20 : b) << b;
  }
}

TEST(Cp437Test, CodePointsOutsideTheCodePage) {
  const struct {
    char32_t CodePoint;
    bool Found;
    uint8_t Byte;
  } cases[] = {
      {U'€', false, 0},   {U'ő', false, 0},     {0x03B2, true, 0xE1}, {0x00A0, true, 0xFF},
      {U'ß', true, 0xE1}, {0x2302, true, 0x7F}, {0x7F, true, 0x7F},   {0x10FFFF, false, 0},
  };
  for (const auto& c : cases) {
    uint8_t searched = 0;
    uint8_t looked_up = 0;
    EXPECT_EQ(Cp437ByteOf(c.CodePoint, searched), c.Found) << static_cast<uint32_t>(c.CodePoint);
    EXPECT_EQ(Cp437FromCodePoint(c.CodePoint, looked_up), c.Found) << static_cast<uint32_t>(c.CodePoint);
    if (c.Found) {
      EXPECT_EQ(searched, c.Byte) << static_cast<uint32_t>(c.CodePoint);
      EXPECT_EQ(looked_up, c.Byte) << static_cast<uint32_t>(c.CodePoint);
    }
  }
}

TEST(Cp437Test, RunTimeConversionOfFaultyText) {
  const struct {
    std::string Utf8;
    std::string Bytes;
  } cases[] = {
      {"\xC3", "?"},         // cut at the end
      {"a\xE4\xBC", "a??"},  // cut at the end after two bytes
      {"\xC3"
       "A",
       "?A"},  // a lead without its continuation
      {"\xE4\xBC"
       "A",
       "??A"},  // one of two continuations missing
      {"\xBC"
       "x",
       "?x"},                       // a continuation without a lead
      {"\xFF\xFE", "??"},           // no UTF-8 byte at all
      {"€uro", "?uro"},             // valid, but no glyph
      {"\xF0\x9F\x98\x80!", "?!"},  // four bytes, no glyph
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437(c.Utf8).Bytes(), c.Bytes) << c.Utf8;
}

TEST(Cp437Test, Utf8OfCp437IsTheWayBack) {
  for (int b = 0x20; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Cp437(Utf8OfCp437(TextView::OfBytes(byte), false)).Bytes(), byte) << b;
  }
}

}  // namespace
}  // namespace vlx
