#include "output/terminal_text.h"

#include <string>
#include <string_view>

namespace vlx {

std::string ShownOnTerminal(std::string_view output) {
  std::string shown(output);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte >= 0x20 && byte != 0x7F) continue;
    if (byte == '\n') continue;
    // A CR of the data can never stand before an LF: the data holds no LF
    // (the log is cut into lines at it), and the forms end every line
    // themselves, in code page 437 with CR LF.
    if (byte == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') continue;
    shown[i] = ' ';
  }
  return shown;
}

std::streamsize TerminalTextBuffer::xsputn(const char* text, std::streamsize count) {
  std::string shown;
  shown.reserve(static_cast<size_t>(count) + 1);
  for (std::streamsize i = 0; i < count; ++i) {
    const char c = text[i];
    if (carriageReturn_) {
      shown += c == '\n' ? '\r' : ' ';
      carriageReturn_ = false;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') {
      carriageReturn_ = true;
    } else if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else {
      shown += byte == '\n' ? '\n' : ' ';
    }
  }
  out_.write(shown.data(), static_cast<std::streamsize>(shown.size()));
  return count;
}

TerminalTextBuffer::int_type TerminalTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

void TerminalTextBuffer::Finish() {
  if (carriageReturn_) out_.put(' ');
  carriageReturn_ = false;
}

}  // namespace vlx
