/*
 * Counts and cuts UTF-8 by characters, where each byte that is no continuation byte counts as one.
 * WrapWords fills the last line of its list word by word, measuring with Utf8Characters and
 * cutting overlong words through BytesOfCharacters.
 */
#include "base/utf8_text.h"

#include <algorithm>

namespace vlx {
namespace {

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Byte length of the first `characters` characters of a UTF-8 text.
size_t BytesOfCharacters(std::string_view utf8, size_t characters) {
  size_t i = 0;
  for (size_t seen = 0; i < utf8.size(); ++i) {
    // Stops at the first byte of the next character, so a cut never splits one: "äb" with 1
    // character gives 2 bytes.
    if (StartsCharacter(utf8[i]) && seen++ == characters) break;
  }
  return i;
}

}  // namespace

size_t Utf8Characters(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), StartsCharacter));
}

std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines(1);
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    while (!word.empty()) {
      std::string& line = lines.back();
      const size_t used = Utf8Characters(line);
      // The joining blank costs a character: width 57 with 50 used leaves 6. Comparing first keeps
      // the unsigned difference from wrapping.
      const size_t room = line.empty() ? width : (used + 1 < width ? width - used - 1 : 0);
      if (Utf8Characters(word) <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        const size_t cut = BytesOfCharacters(word, width);
        line = word.substr(0, cut);
        word.remove_prefix(cut);
        lines.emplace_back();
      } else {
        lines.emplace_back();
      }
    }
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace vlx
