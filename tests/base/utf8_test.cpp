/*
 * Checks the decoding of one UTF-8 character at a given position. The table covers complete
 * characters up to U+10FFFF, sequences that more input could complete, and sequences that no
 * further byte can mend. Status and length are compared in every case.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vlx {
namespace {

// Fails to compile if DecodeUtf8 stops being constexpr. C3 A4 gives 3 * 64 + 0x24 = 0xE4.
static_assert(DecodeUtf8("\xC3\xA4", 0).CodePoint == U'ä');

TEST(Utf8Test, DecodesOneCharacter) {
  const struct {
    // Some literals below are split before the A, since a hex escape would otherwise swallow it as
    // another digit.
    std::string In;
    size_t Pos;
    Utf8Status Status;
    char32_t CodePoint;
    // For invalid input the bytes that fitted so far are dropped: E2 82 before an A gives 2, so
    // that the A is decoded afresh.
    size_t Length;
  } cases[] = {
      {"A", 0, Utf8Status::Complete, U'A', 1},
      {"xä", 1, Utf8Status::Complete, U'ä', 2},
      {"€", 0, Utf8Status::Complete, U'€', 3},
      {"\xF0\x9F\x98\x80", 0, Utf8Status::Complete, 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0, Utf8Status::Complete, 0x10FFFF, 4},
      {"\xC2\x80", 0, Utf8Status::Complete, 0x80, 2},
      {"\xEF\xBF\xBF", 0, Utf8Status::Complete, 0xFFFF, 3},
      // Cut short: every byte fits, the rest is missing.
      {"\xC3", 0, Utf8Status::Incomplete, 0, 0},
      {"\xE2\x82", 0, Utf8Status::Incomplete, 0, 0},
      {"\xF0\x9F\x98", 0, Utf8Status::Incomplete, 0, 0},
      // Invalid: the bytes to drop.
      {"\x80", 0, Utf8Status::Invalid, 0, 1},
      {"\xC0\x80", 0, Utf8Status::Invalid, 0, 1},  // overlong lead
      {"\xC1\xBF", 0, Utf8Status::Invalid, 0, 1},
      {"\xE0\x80\x80", 0, Utf8Status::Invalid, 0, 1},  // overlong three bytes
      {"\xED\xA0\x80", 0, Utf8Status::Invalid, 0, 1},  // surrogate
      {"\xF0\x80\x80\x80", 0, Utf8Status::Invalid, 0, 1},
      {"\xF4\x90\x80\x80", 0, Utf8Status::Invalid, 0, 1},  // beyond U+10FFFF
      {"\xF5\x80", 0, Utf8Status::Invalid, 0, 1},
      {"\xC3"
       "A",
       0, Utf8Status::Invalid, 0, 1},
      {"\xE2\x82"
       "A",
       0, Utf8Status::Invalid, 0, 2},
      {"\xF0\x9F\x98"
       "A",
       0, Utf8Status::Invalid, 0, 3},
  };
  for (const auto& c : cases) {
    const Utf8Char d = DecodeUtf8(c.In, c.Pos);
    EXPECT_EQ(d.Status, c.Status) << c.In;
    EXPECT_EQ(d.Length, c.Length) << c.In;
    // The code point has a meaning for complete characters alone; the 0 in the other rows is a
    // filler.
    if (c.Status == Utf8Status::Complete) {
      EXPECT_EQ(static_cast<uint32_t>(d.CodePoint), static_cast<uint32_t>(c.CodePoint)) << c.In;
    }
  }
}

}  // namespace
}  // namespace vlx
