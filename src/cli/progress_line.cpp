/*
 * Keeps a one-line status on a stream and turns a log reader's byte counts into its percentage.
 * LogReadingProgress hands file names to Begin and byte sums to Update; Update and Count both go
 * through Show, which decides whether anything is written. Begin only stores the text, so it has
 * to come before the update meant to show it. End must run before other output goes to the same
 * stream, or that output lands behind the status text.
 */
#include "cli/progress_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "base/file_names.h"

namespace vlx {
namespace {

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The columns the UTF-8 text takes: one for each character.
size_t Columns(std::string_view text) {
  size_t columns = 0;
  for (const char c : text) columns += ContinuationByte(c) ? 0 : 1;
  return columns;
}

// The text as one line of at most `columns` characters: a control
// character becomes '?', a longer text keeps its end behind "...".
std::string Fitted(std::string_view text, size_t columns) {
  std::string fitted;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    fitted += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (Columns(fitted) <= columns) return fitted;
  // Needs columns to be at least 3, or the subtraction wraps. Only lead bytes use up keep, so the
  // cut never splits a character: of 60 characters with a limit of 50, the last 47 stay.
  size_t keep = columns - 3;
  size_t from = fitted.size();
  while (from > 0 && keep > 0) {
    --from;
    if (!ContinuationByte(fitted[from])) --keep;
  }
  return "..." + fitted.substr(from);
}

uint64_t FileSize(const Text& name) {
  struct stat st {};
  // A file that can't be examined counts as 0 bytes; the total is then too small, and Update stops
  // at 100 %.
  if (::stat(ResolveFileName(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<uint64_t>(st.st_size);
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool terminal, Clock clock)
    : err_(err), terminal_(terminal), clock_(std::move(clock)) {
  if (terminal_) start_ = clock_();
}

ProgressLine::~ProgressLine() { End(); }

void ProgressLine::Begin(std::string_view what) { what_ = Fitted(what, kWhatColumns); }

void ProgressLine::Update(uint64_t done, uint64_t total) {
  if (!terminal_) return;
  if (total == 0) {
    Show("");
    return;
  }
  const uint64_t percent = done >= total ? 100 : done * 100 / total;
  Show(std::to_string(percent) + " %");
}

void ProgressLine::Count(uint64_t n) {
  if (!terminal_) return;
  Show(n == 0 ? std::string() : std::to_string(n));
}

void ProgressLine::Show(const std::string& detail) {
  const auto now = clock_();
  // start_ is set once, at construction, so a new Begin doesn't restart the wait.
  if (now - start_ < kDelay) return;
  std::string line = "vlx: " + what_ + " ...";
  if (!detail.empty()) line += " " + detail;
  if (visible_ && (line == shown_ || now - drawn_ < kRedrawInterval)) return;
  std::string text = "\r" + line;
  // A shorter line covers what is left of the longer one before it.
  const size_t longer = visible_ ? Columns(shown_) : 0;
  const size_t columns = Columns(line);
  if (longer > columns) text += std::string(longer - columns, ' ');
  err_ << text << std::flush;
  shown_ = std::move(line);
  drawn_ = now;
  visible_ = true;
}

void ProgressLine::End() {
  if (!visible_) return;
  err_ << '\r' << std::string(Columns(shown_), ' ') << '\r' << std::flush;
  shown_.clear();
  visible_ = false;
}

bool StandardErrorIsTerminal(const std::ostream& err) {
  return err.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO) == 1;
}

LogReadingProgress::LogReadingProgress(ProgressLine& line, const TextFileReader& reader, const std::vector<Text>& logs)
    : line_(line), reader_(reader), logs_(logs) {
  for (const Text& log : logs_) {
    sizes_.push_back(FileSize(log));
    total_ += sizes_.back();
  }
  if (!logs_.empty()) line_.Begin("lese " + MessageFileName(logs_.front()));
  last_ = reader_.Record();
}

void LogReadingProgress::Look() {
  const ReadRecord& now = reader_.Record();
  // The falling count catches the same file listed twice in a row, where device and inode agree.
  const bool otherFile =
      last_.Valid && (now.Device != last_.Device || now.Inode != last_.Inode || now.BytesRead < last_.BytesRead);
  if (otherFile && current_ + 1 < logs_.size()) {
    // Adds the size measured at construction: with logs of 1000 and 3000 bytes, 500 bytes into the
    // second give 1500 of 4000, shown as 37 %.
    before_ += sizes_[current_];
    ++current_;
    line_.Begin("lese " + MessageFileName(logs_[current_]));
  }
  last_ = now;
  line_.Update(before_ + now.BytesRead, total_);
}

}  // namespace vlx
