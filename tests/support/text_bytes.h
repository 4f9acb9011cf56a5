// The tests keep what files, screens and consoles hold as their bytes in
// std::string: code page 437 where the program writes code page 437. These
// turn the program's Text into such bytes and back, where a test compares
// or feeds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/text_types.h"

namespace vlx::test {

// The bytes of a code page 437 text.
inline std::string Bytes(TextView text) { return std::string(text.Bytes()); }

// The bytes of each (names the program gives back, as a test passes them on).
inline std::vector<std::string> Bytes(const std::vector<Text>& texts) {
  std::vector<std::string> bytes;
  bytes.reserve(texts.size());
  for (const Text& text : texts) bytes.push_back(text.Bytes());
  return bytes;
}

// UTF-8 written in a test, as the code page 437 bytes a file or the screen
// holds.
inline std::string Cp437Bytes(std::string_view utf8) { return Cp437(utf8).TakeBytes(); }

// Bytes a test wrote, as the Text the program reads from them.
inline Text TextOf(std::string_view bytes) { return Text::OfBytes(bytes); }

// TextOf of each (names and parameters as the program takes them).
inline std::vector<Text> TextsOf(const std::vector<std::string>& bytes) {
  std::vector<Text> texts;
  texts.reserve(bytes.size());
  for (const std::string& b : bytes) texts.push_back(Text::OfBytes(b));
  return texts;
}

// Code page 437 bytes a file or the screen holds, as the UTF-8 of their
// glyphs, for readable comparisons (Utf8OfCp437 of the bytes).
inline std::string Utf8OfBytes(std::string_view bytes, bool keepLineEnds = true) {
  return Utf8OfCp437(TextView::OfBytes(bytes), keepLineEnds);
}

}  // namespace vlx::test
