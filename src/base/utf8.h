// UTF-8 as the program meets it: source literals, terminal input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vlx {

enum class Utf8Status { Complete, Incomplete, Invalid };

struct Utf8Char {
  Utf8Status Status = Utf8Status::Invalid;
  char32_t CodePoint = 0;  // when Complete
  // Complete: the bytes of the character. Invalid: the bytes to drop (at
  // least 1); decoding resumes at the first byte that cannot belong to the
  // character. Incomplete: 0.
  size_t Length = 0;
};

// Decodes one character at pos (pos < in.size()). Overlong forms,
// surrogates and anything beyond U+10FFFF are invalid. Incomplete: every
// byte present fits, but the input ends before the character does.
constexpr Utf8Char DecodeUtf8(std::string_view in, size_t pos) {
  const auto lead = static_cast<uint8_t>(in[pos]);
  if (lead < 0x80) return {Utf8Status::Complete, lead, 1};
  size_t need = 0;
  char32_t cp = 0;
  uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return {Utf8Status::Invalid, 0, 1};
  }
  for (size_t k = 1; k <= need; ++k) {
    if (pos + k >= in.size()) return {Utf8Status::Incomplete, 0, 0};
    const auto b = static_cast<uint8_t>(in[pos + k]);
    const uint8_t lo = k == 1 ? low : 0x80;
    const uint8_t hi = k == 1 ? high : 0xBF;
    if (b < lo || b > hi) return {Utf8Status::Invalid, 0, k};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {Utf8Status::Complete, cp, need + 1};
}

}  // namespace vlx
