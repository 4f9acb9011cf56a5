// Measuring and wrapping UTF-8 text by characters, as the terminal shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vlx {

// The characters of a UTF-8 text: every byte but the continuation bytes.
size_t Utf8Characters(std::string_view utf8);

// The words of the text in lines of at most `width` characters, one blank
// between words as the text has them; a word longer than a whole line is
// cut. An empty text is one empty line.
std::vector<std::string> WrapWords(std::string_view text, size_t width);

}  // namespace vlx
