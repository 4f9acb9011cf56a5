#include "base/text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vlx {

Text CutText(std::string_view text, size_t max) {
  return Text(text.substr(0, std::min(max, text.size())));
}

Text UpCaseText(std::string_view text) {
  Text out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool ParseInteger(std::string_view text, int32_t& value) {
  value = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t IntegerValue(std::string_view text) {
  int32_t v = 0;
  ParseInteger(text, v);
  return v;
}

bool ParseReal(std::string_view text, double& value) {
  value = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++digits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++digits; }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++expDigits; }
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  const std::string copy(text.substr(start));
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}

Text DecimalText(int64_t value) { return std::to_string(value); }

Text FixedText(double value, int width, int decimals) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  if (n < 0 || n >= static_cast<int>(sizeof buffer)) return Text(width, '*');
  return Text(buffer, static_cast<size_t>(n));
}

Text PadLeft(std::string_view text, size_t width) {
  Text out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

Text PadRight(std::string_view text, size_t width) {
  Text out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace vlx

namespace vlx {

Text ZeroPad(int32_t value, int width) {
  Text out = PadLeft(DecimalText(value), width < 0 ? 0 : static_cast<size_t>(width));
  for (char& c : out) {
    if (c == ' ') c = '0';
  }
  return out;
}

}  // namespace vlx
