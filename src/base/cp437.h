// Code page 437: the character set of every text inside the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlx {

// Unicode code point of the glyph that a PC text screen shows for a byte.
// 0x00 shows as a blank, 0x10 as a right triangle, 0xFB as a check mark.
char32_t Cp437Glyph(uint8_t byte);

// The byte whose glyph is the code point, or false when there is none.
bool Cp437FromCodePoint(char32_t cp, uint8_t& byte);

// Converts UTF-8 (source literals, terminal input) to code page 437.
// ASCII bytes stay as they are; characters without a glyph become '?'.
std::string Cp437(std::string_view utf8);

// Converts code page 437 text to UTF-8 glyphs (console output).
// Bytes below 0x20 keep their control meaning only for '\n' and '\r'
// when keepLineEnds is set; every other byte is drawn as its glyph.
std::string Utf8OfCp437(std::string_view text, bool keepLineEnds = true);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace vlx
