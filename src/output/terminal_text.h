// What the reports of the command line write, as a terminal gets it: every
// byte below the blank and DEL becomes a blank, but for the line ends the
// forms write themselves (LF, and CR directly before LF). Names from the
// log may hold control bytes (an escape sequence retitles the window or
// hides what follows); the text form in code page 437 passes them as the
// DOS file has them, the UTF-8 forms show them as glyphs. None of the forms
// writes a form feed.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace vlx {

std::string ShownOnTerminal(std::string_view output);

// The same as the reports are written: what goes into the buffer reaches
// out as ShownOnTerminal shows it, without the whole output being held.
// Finish (or the end of the buffer) passes on what is still held.
class TerminalTextBuffer : public std::streambuf {
 public:
  explicit TerminalTextBuffer(std::ostream& out) : out_(out) {}
  ~TerminalTextBuffer() override { Finish(); }
  void Finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  std::ostream& out_;
  bool carriageReturn_ = false;  // a CR that waits for the byte after it
};

}  // namespace vlx
