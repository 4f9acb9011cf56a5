// Fails the build when a string or character literal of the program holds a
// character beyond ASCII without being a code page 437 literal ("..."_cp).
// Texts inside the program are code page 437; a plain "Gebühr" would reach
// the screen as its UTF-8 bytes. Files whose texts are UTF-8 on purpose are
// named with --utf8 (a path, or a folder ending in "/").
//
//   vlx_check_literals --root DIR [--stamp FILE] [--utf8 PATH]... FILE...
//
// FILE and PATH are relative to DIR. Comments may hold any character. The
// suffix of adjacent literals belongs to all of them ("Gr" "öße"_cp is one
// code page 437 literal). Literals with an encoding prefix (u8, u, U, L) are
// not texts of the program and are left alone.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool BeyondAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

struct Literal {
  std::string Text;  // as written, quotes included
  int Line = 0;
  bool Checked = false;  // no encoding prefix
  bool IsString = false;
  std::string Suffix;
};

class Scanner {
 public:
  explicit Scanner(std::string source) : s_(std::move(source)) {}

  // Every literal of the file, in order: adjacent string literals (only
  // blanks and comments between them) as one group, a character literal as
  // a group of its own.
  std::vector<std::vector<Literal>> Groups() {
    std::vector<std::vector<Literal>> groups;
    bool lastWasString = false;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\n') {
        ++line_;
        ++i_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++i_;
      } else if (Starts("//")) {
        SkipLineComment();
      } else if (Starts("/*")) {
        SkipBlockComment();
      } else if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
        SkipNumber();
        lastWasString = false;
      } else if (IsIdentifierChar(c) || c == '"' || c == '\'') {
        std::string prefix;
        while (i_ < s_.size() && IsIdentifierChar(s_[i_])) prefix += s_[i_++];
        if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'') || !IsLiteralPrefix(prefix)) {
          lastWasString = false;
          continue;
        }
        Literal literal = ReadLiteral(prefix);
        if (literal.IsString && lastWasString) {
          groups.back().push_back(std::move(literal));
        } else {
          lastWasString = literal.IsString;
          groups.push_back({std::move(literal)});
        }
      } else {
        ++i_;
        lastWasString = false;
      }
    }
    return groups;
  }

 private:
  bool Starts(std::string_view text) const { return s_.compare(i_, text.size(), text) == 0; }

  static bool IsLiteralPrefix(std::string_view prefix) {
    for (std::string_view known : {"", "R", "u8", "u", "U", "L", "u8R", "uR", "UR", "LR"}) {
      if (prefix == known) return true;
    }
    return false;
  }

  void SkipLineComment() {
    while (i_ < s_.size() && s_[i_] != '\n') {
      if (s_[i_] == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n') {
        ++line_;
        ++i_;
      }
      ++i_;
    }
  }

  void SkipBlockComment() {
    i_ += 2;
    while (i_ < s_.size() && !Starts("*/")) {
      if (s_[i_] == '\n') ++line_;
      ++i_;
    }
    i_ = std::min(i_ + 2, s_.size());
  }

  // A number with its digit separators (1'000), exponent signs and suffix.
  void SkipNumber() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      const bool exponentSign =
          (c == '+' || c == '-') && (s_[i_ - 1] == 'e' || s_[i_ - 1] == 'E' || s_[i_ - 1] == 'p' || s_[i_ - 1] == 'P');
      if (c == '\'' && i_ + 1 < s_.size() && IsIdentifierChar(s_[i_ + 1])) {
        i_ += 2;
      } else if (exponentSign || IsIdentifierChar(c) || c == '.') {
        ++i_;
      } else {
        break;
      }
    }
  }

  // The literal at i_ (its opening quote), with the prefix already read.
  Literal ReadLiteral(const std::string& prefix) {
    Literal literal;
    literal.Line = line_;
    literal.IsString = s_[i_] == '"';
    literal.Checked = prefix.empty() || prefix == "R";
    const size_t start = i_;
    if (!prefix.empty() && prefix.back() == 'R' && literal.IsString) {
      const size_t open = std::min(s_.find('(', i_), s_.size());
      const std::string closing = ")" + s_.substr(i_ + 1, open - i_ - 1) + "\"";
      const size_t end = s_.find(closing, open);
      i_ = end == std::string::npos ? s_.size() : end + closing.size();
    } else {
      const char quote = s_[i_++];
      // An ordinary literal never spans lines; one left open ends there.
      while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
        if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
        ++i_;
      }
      if (i_ < s_.size() && s_[i_] == quote) ++i_;
    }
    literal.Text = prefix + s_.substr(start, i_ - start);
    for (char c : literal.Text) {
      if (c == '\n') ++line_;
    }
    while (i_ < s_.size() && IsIdentifierChar(s_[i_])) literal.Suffix += s_[i_++];
    return literal;
  }

  std::string s_;
  size_t i_ = 0;
  int line_ = 1;
};

bool IsUtf8OnPurpose(const std::string& path, const std::vector<std::string>& utf8Paths) {
  for (const std::string& entry : utf8Paths) {
    if (entry.ends_with('/') ? path.starts_with(entry) : path == entry) return true;
  }
  return false;
}

// The literal as written, a long one cut (not inside a UTF-8 character).
std::string Shown(const std::string& literal) {
  size_t cut = 60;
  if (literal.size() <= cut) return literal;
  while (cut > 0 && (static_cast<unsigned char>(literal[cut]) & 0xC0) == 0x80) --cut;
  return literal.substr(0, cut) + "...";
}

// The faults of one file, one line each.
std::vector<std::string> CheckFile(const std::string& path, const std::string& source) {
  std::vector<std::string> faults;
  for (const std::vector<Literal>& group : Scanner(source).Groups()) {
    bool cp437 = false;
    for (const Literal& literal : group) cp437 = cp437 || literal.Suffix == "_cp";
    if (cp437) continue;
    for (const Literal& literal : group) {
      if (!literal.Checked || !BeyondAscii(literal.Text)) continue;
      faults.push_back(path + ":" + std::to_string(literal.Line) + ": " + Shown(literal.Text) +
                       (literal.IsString ? " is no code page 437 literal: write it \"...\"_cp"
                                         : " is no code page 437 byte: write the byte as a number"));
    }
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  std::string stamp;
  std::vector<std::string> utf8Paths;
  std::vector<std::string> files;
  for (int a = 1; a < argc; ++a) {
    const std::string_view arg = argv[a];
    if ((arg == "--root" || arg == "--stamp" || arg == "--utf8") && a + 1 < argc) {
      const std::string value = argv[++a];
      if (arg == "--root") root = value;
      if (arg == "--stamp") stamp = value;
      if (arg == "--utf8") utf8Paths.push_back(value);
    } else {
      files.emplace_back(arg);
    }
  }
  if (root.empty() || files.empty()) {
    std::cerr << "usage: vlx_check_literals --root DIR [--stamp FILE] [--utf8 PATH]... FILE...\n";
    return 2;
  }

  std::vector<std::string> faults;
  const std::string folder = root + "/";
  for (const std::string& path : files) {
    if (IsUtf8OnPurpose(path, utf8Paths)) continue;
    std::ifstream in(folder + path, std::ios::binary);
    if (!in) {
      faults.push_back(path + ": cannot be read");
      continue;
    }
    std::ostringstream source;
    source << in.rdbuf();
    for (std::string& fault : CheckFile(path, source.str())) faults.push_back(std::move(fault));
  }
  if (!faults.empty()) {
    std::cerr << "Texts beyond ASCII that are no code page 437 literals:\n";
    for (const std::string& fault : faults) std::cerr << "  " << fault << "\n";
    return 1;
  }
  if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
  return 0;
}
