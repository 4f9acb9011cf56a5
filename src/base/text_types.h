// The program's two kinds of text, told apart by their types.
//
// Text and TextView hold code page 437, one byte a character: the texts
// of the screen, of the printer and of code-page-437 report files, and
// the names of the log and of the configuration, as those files hold
// them. std::string and std::string_view hold UTF-8: the terminal's
// messages, the command line, UTF-8 report files, CSV, JSON and HTML.
//
// Neither converts into the other by itself. A literal becomes Text only
// as "..."_cp, which is converted and checked while compiling; bytes that
// already are code page 437 (read from such a file, taken from a screen
// cell) become Text through OfBytes; UTF-8 through Cp437() and back
// through Utf8OfCp437() (base/cp437.h).
#pragma once

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "base/cp437_literal.h"

namespace vlx {

class TextView {
 public:
  using const_iterator = std::string_view::const_iterator;
  using iterator = const_iterator;
  using value_type = char;
  static constexpr size_t npos = std::string_view::npos;

  constexpr TextView() = default;
  template <size_t N>
  constexpr TextView(const Cp437Literal<N>& literal) : bytes_(literal.View()) {}  // NOLINT(google-explicit-constructor)

  // Bytes that already are code page 437.
  static constexpr TextView OfBytes(std::string_view bytes) { return TextView(bytes); }
  // A literal is "..."_cp.
  template <size_t N>
  static TextView OfBytes(const char (&literal)[N]) = delete;
  constexpr std::string_view Bytes() const { return bytes_; }

  constexpr size_t size() const { return bytes_.size(); }
  constexpr size_t length() const { return bytes_.size(); }
  constexpr bool empty() const { return bytes_.empty(); }
  constexpr const char* data() const { return bytes_.data(); }
  constexpr const_iterator begin() const { return bytes_.begin(); }
  constexpr const_iterator end() const { return bytes_.end(); }
  constexpr char operator[](size_t i) const { return bytes_[i]; }
  constexpr char front() const { return bytes_.front(); }
  constexpr char back() const { return bytes_.back(); }

  constexpr TextView substr(size_t pos = 0, size_t count = npos) const { return TextView(bytes_.substr(pos, count)); }
  constexpr void remove_prefix(size_t count) { bytes_.remove_prefix(count); }
  constexpr void remove_suffix(size_t count) { bytes_.remove_suffix(count); }
  constexpr bool starts_with(TextView text) const { return bytes_.starts_with(text.bytes_); }
  constexpr bool starts_with(char c) const { return bytes_.starts_with(c); }
  constexpr bool ends_with(TextView text) const { return bytes_.ends_with(text.bytes_); }

  constexpr size_t find(TextView text, size_t pos = 0) const { return bytes_.find(text.bytes_, pos); }
  constexpr size_t find(char c, size_t pos = 0) const { return bytes_.find(c, pos); }
  constexpr size_t rfind(char c, size_t pos = npos) const { return bytes_.rfind(c, pos); }
  constexpr size_t find_first_of(TextView set, size_t pos = 0) const { return bytes_.find_first_of(set.bytes_, pos); }
  constexpr size_t find_first_not_of(char c, size_t pos = 0) const { return bytes_.find_first_not_of(c, pos); }
  constexpr size_t find_last_not_of(char c, size_t pos = npos) const { return bytes_.find_last_not_of(c, pos); }

 private:
  constexpr explicit TextView(std::string_view bytes) : bytes_(bytes) {}
  std::string_view bytes_;
};

constexpr bool operator==(TextView a, TextView b) { return a.Bytes() == b.Bytes(); }
// Byte by byte, as the codes of code page 437 order.
constexpr std::strong_ordering operator<=>(TextView a, TextView b) { return a.Bytes() <=> b.Bytes(); }

class Text {
 public:
  using const_iterator = std::string::const_iterator;
  using iterator = std::string::iterator;
  using value_type = char;
  static constexpr size_t npos = std::string::npos;

  Text() = default;
  template <size_t N>
  Text(const Cp437Literal<N>& literal) : bytes_(literal.View()) {}  // NOLINT(google-explicit-constructor)
  Text(TextView text) : bytes_(text.Bytes()) {}                     // NOLINT(google-explicit-constructor)
  Text(size_t count, char c) : bytes_(count, c) {}

  // Bytes that already are code page 437.
  static Text OfBytes(std::string_view bytes) { return Text(std::string(bytes)); }
  static Text OfBytes(std::string&& bytes) { return Text(std::move(bytes)); }
  template <size_t N>
  static Text OfBytes(const char (&literal)[N]) = delete;
  const std::string& Bytes() const { return bytes_; }
  // The bytes given away; the text is left empty.
  std::string TakeBytes() { return std::exchange(bytes_, std::string()); }

  operator TextView() const { return TextView::OfBytes(bytes_); }  // NOLINT(google-explicit-constructor)
  TextView View() const { return TextView::OfBytes(bytes_); }

  size_t size() const { return bytes_.size(); }
  size_t length() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  const char* data() const { return bytes_.data(); }
  char* data() { return bytes_.data(); }
  const_iterator begin() const { return bytes_.begin(); }
  const_iterator end() const { return bytes_.end(); }
  iterator begin() { return bytes_.begin(); }
  iterator end() { return bytes_.end(); }
  char operator[](size_t i) const { return bytes_[i]; }
  char& operator[](size_t i) { return bytes_[i]; }
  char front() const { return bytes_.front(); }
  char back() const { return bytes_.back(); }
  char& back() { return bytes_.back(); }

  void clear() { bytes_.clear(); }
  void reserve(size_t count) { bytes_.reserve(count); }
  size_t capacity() const { return bytes_.capacity(); }
  void resize(size_t count, char fill = ' ') { bytes_.resize(count, fill); }
  void push_back(char c) { bytes_.push_back(c); }
  void pop_back() { bytes_.pop_back(); }
  Text& operator+=(TextView text) {
    bytes_ += text.Bytes();
    return *this;
  }
  Text& operator+=(char c) {
    bytes_ += c;
    return *this;
  }
  Text& append(size_t count, char c) {
    bytes_.append(count, c);
    return *this;
  }
  Text& assign(TextView text) {
    bytes_.assign(text.Bytes());
    return *this;
  }
  Text& insert(size_t pos, TextView text) {
    bytes_.insert(pos, text.Bytes());
    return *this;
  }
  Text& insert(size_t pos, size_t count, char c) {
    bytes_.insert(pos, count, c);
    return *this;
  }
  Text& erase(size_t pos = 0, size_t count = npos) {
    bytes_.erase(pos, count);
    return *this;
  }
  Text& replace(size_t pos, size_t count, TextView text) {
    bytes_.replace(pos, count, text.Bytes());
    return *this;
  }

  Text substr(size_t pos = 0, size_t count = npos) const { return Text(bytes_.substr(pos, count)); }
  bool starts_with(TextView text) const { return View().starts_with(text); }
  bool ends_with(TextView text) const { return View().ends_with(text); }
  size_t find(TextView text, size_t pos = 0) const { return bytes_.find(text.Bytes(), pos); }
  size_t find(char c, size_t pos = 0) const { return bytes_.find(c, pos); }
  size_t rfind(char c, size_t pos = npos) const { return bytes_.rfind(c, pos); }
  size_t find_first_of(TextView set, size_t pos = 0) const { return bytes_.find_first_of(set.Bytes(), pos); }
  size_t find_first_not_of(char c, size_t pos = 0) const { return bytes_.find_first_not_of(c, pos); }
  size_t find_last_not_of(char c, size_t pos = npos) const { return bytes_.find_last_not_of(c, pos); }

 private:
  explicit Text(std::string&& bytes) : bytes_(std::move(bytes)) {}
  std::string bytes_;
};

// Comparisons and joins are those of TextView, which a Text and a "..."_cp
// literal both become.
inline Text operator+(Text a, TextView b) { return std::move(a += b); }
inline Text operator+(TextView a, TextView b) { return Text(a) += b; }
template <size_t N>
Text operator+(const Cp437Literal<N>& a, TextView b) {
  return Text(a) += b;
}
inline Text operator+(Text a, char c) { return std::move(a += c); }
inline Text operator+(char c, TextView b) { return Text(1, c) += b; }

}  // namespace vlx

namespace vlx {

// For diagnostics (test failures): the glyphs in UTF-8.
std::ostream& operator<<(std::ostream& out, TextView text);
inline std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.View(); }

}  // namespace vlx

template <>
struct std::hash<vlx::Text> {
  size_t operator()(const vlx::Text& text) const noexcept { return std::hash<std::string>()(text.Bytes()); }
};
