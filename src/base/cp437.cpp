/*
 * Converts between code page 437 bytes and UTF-8, with kCp437Glyphs as the source for both
 * directions. Bytes are looked up there and encoded by AppendUtf8; the way back goes through a
 * reverse table built from it on first use.
 */
#include "base/cp437.h"

#include <unordered_map>
#include <utility>

namespace vlx {
namespace {

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    // Counting down lets the lowest byte win where a glyph occurs more than once. Byte 0 is left
    // out.
    for (int b = 0xFF; b >= 0x01; --b) t[kCp437Glyphs[b]] = static_cast<uint8_t>(b);
    t[0x0020] = 0x20;
    // Greek small beta is accepted for the byte of the similar sharp s.
    t[0x03B2] = 0xE1;
    return t;
  }();
  return table;
}

}  // namespace

char32_t Cp437Glyph(uint8_t byte) { return kCp437Glyphs[byte]; }

// The same answers as Cp437ByteOf, by a table instead of a search.
bool Cp437FromCodePoint(char32_t cp, uint8_t& byte) {
  // ASCII keeps its value, control characters included, whatever glyphs the table has for those
  // bytes.
  if (cp < 0x80) {
    byte = static_cast<uint8_t>(cp);
    return true;
  }
  const auto& table = ReverseTable();
  const auto it = table.find(cp);
  if (it == table.end()) return false;
  byte = it->second;
  return true;
}

Text Cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const Utf8Char c = DecodeUtf8(utf8, i);
    uint8_t b = 0;
    if (c.Status == Utf8Status::Complete) {
      out.push_back(Cp437FromCodePoint(c.CodePoint, b) ? static_cast<char>(b) : '?');
      i += c.Length;
    } else {
      // One '?' for every byte that belongs to no character.
      out.push_back('?');
      // Moving on by a single byte lets decoding resume at the next valid character.
      ++i;
    }
  }
  return Text::OfBytes(std::move(out));
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9, for example, becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendUtf8OfCp437(std::string& out, TextView text, bool keepLineEnds) {
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    // Without keepLineEnds these two bytes come out as their glyphs.
    if (keepLineEnds && (b == '\n' || b == '\r')) {
      out.push_back(c);
    } else {
      AppendUtf8(out, kCp437Glyphs[b]);
    }
  }
}

std::string Utf8OfCp437(TextView text, bool keepLineEnds) {
  std::string out;
  // Only a first estimate: glyphs from U+0800 up take three bytes, and the string then grows.
  out.reserve(text.size() * 2);
  AppendUtf8OfCp437(out, text, keepLineEnds);
  return out;
}

}  // namespace vlx
