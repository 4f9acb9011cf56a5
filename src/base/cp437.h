// Code page 437: the character set of every text inside the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437_literal.h"
#include "base/text_types.h"
#include "base/utf8.h"

namespace vlx {

// The horizontal lines of the box characters, single and double.
inline constexpr char kCp437SingleRule = '\xC4';
inline constexpr char kCp437DoubleRule = '\xCD';

// Unicode code point of the glyph that a PC text screen shows for a byte.
// 0x00 shows as a blank, 0x10 as a right triangle, 0xFB as a check mark.
char32_t Cp437Glyph(uint8_t byte);

// Cp437ByteOf for the program's run time.
bool Cp437FromCodePoint(char32_t cp, uint8_t& byte);

// Converts UTF-8 (texts made at run time) to code page 437. ASCII bytes
// stay as they are; characters without a glyph become '?', and so does
// every byte that belongs to no valid UTF-8 character.
Text Cp437(std::string_view utf8);

// A literal goes through "..."_cp, which checks it while compiling.
template <size_t N>
Text Cp437(const char (&literal)[N]) = delete;

// Converts code page 437 text to UTF-8 glyphs (console output).
// Bytes below 0x20 keep their control meaning only for '\n' and '\r'
// when keepLineEnds is set; every other byte is drawn as its glyph.
std::string Utf8OfCp437(TextView text, bool keepLineEnds = true);

// Utf8OfCp437 appended to a text kept from call to call.
void AppendUtf8OfCp437(std::string& out, TextView text, bool keepLineEnds);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace vlx
