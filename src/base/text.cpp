/*
 * Converts numbers to and from decimal text and cuts, trims and pads short texts byte by byte. The
 * parsers accept a text only when the whole of it fits their grammar, and set the result to 0
 * before they start, so a failed call leaves 0 behind. The integer writers stack on one another:
 * ZeroPad makes the room, WritePadded lays out sign and fill, WriteDecimal produces the digits.
 */
#include "base/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>

#include "base/cp437.h"

namespace vlx {

Text CutText(TextView text, size_t max) { return Text(text.substr(0, std::min(max, text.size()))); }

Text NameEndWithin(TextView name, size_t room) {
  if (name.size() <= room) return Text(name);
  // A room of 8 keeps the last 5 bytes after the dots. Below 3 the unsigned subtraction would
  // wrap, so nothing but the dots is left.
  const size_t kept = room > 3 ? room - 3 : 0;
  return "..."_cp + name.substr(name.size() - kept);
}

Text UpCaseText(TextView text) {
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

TextView TrimBlanks(TextView text) { return TextView::OfBytes(TrimBlanks(text.Bytes())); }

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
    // Checked after each digit, so the 64-bit product cannot overflow however long the input is.
    // 2147483648 itself must pass here, because with a minus sign it is INT32_MIN; without one the
    // range check below refuses it.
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
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  // The scan above decides what counts as a number; strtod alone would also take "inf",
  // hexadecimal forms and trailing text.
  if (i != text.size()) return false;
  const std::string copy(text.substr(start));
  // strtod leaves errno alone on success, so an old ERANGE would make a good number fail.
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}

Text DecimalText(int64_t value) { return Text::OfBytes(std::to_string(value)); }

char* WriteDecimal(char* out, uint64_t value) {
  char digits[20];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* WritePadded(char* out, int64_t value, size_t width, char fill) {
  char digits[24];
  char* end = digits;
  if (value < 0) *end++ = '-';
  // Negated as unsigned, because INT64_MIN has no positive counterpart in 64 signed bits.
  end = WriteDecimal(end, value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
  const auto length = static_cast<size_t>(end - digits);
  if (length < width) {
    std::memset(out, fill, width - length);
    out += width - length;
  }
  std::memcpy(out, digits, length);
  return out + length;
}

Text FixedText(double value, int width, int decimals) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  if (n < 0 || n >= static_cast<int>(sizeof buffer)) return Text(width, '*');
  return Text::OfBytes(std::string_view(buffer, static_cast<size_t>(n)));
}

// Rounds on the printed digits, not on the double. For (0.5005, 3, 2) the digits are
// 500500000000000 and the exponent is -1, so shift is -12 and three digits, "500", are kept. The
// dropped 5 makes them "501", which is padded to "0501" and split into "0" and "501".
Text RoundedDecimalText(double value, int maxDecimals, int minDecimals) {
  if (!std::isfinite(value)) return FixedText(value, 0, minDecimals);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  // buffer: "d.dddddddddddddde+XX", so |value| = digits x 10^(exponent - 14).
  std::string digits(1, buffer[0]);
  digits.append(buffer + 2, 14);
  const int exponent = std::atoi(buffer + 17);
  // The digits of |value| x 10^maxDecimals, rounded to an integer.
  const int shift = exponent - 14 + maxDecimals;
  std::string scaled;
  if (shift >= 0) {
    scaled = digits + std::string(static_cast<size_t>(shift), '0');
  } else if (shift >= -15) {
    // At shift -15 no digit is kept, but the first one still decides the rounding: 0.0005 to 3
    // decimals has exponent -4, and its leading 5 gives 0.001.
    const int keptDigits = 15 + shift;
    const auto kept = static_cast<size_t>(keptDigits);
    scaled = digits.substr(0, kept);
    // Half away from zero: the magnitude rounds up from the first dropped 5.
    if (digits[kept] >= '5') {
      size_t i = scaled.size();
      while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
      // The carry ran through nines only: 9.999 to 2 decimals keeps "999", which turns to "000"
      // and needs the 1 in front for 10.00.
      if (i == 0) {
        scaled.insert(scaled.begin(), '1');
      } else {
        ++scaled[i - 1];
      }
    }
  }  // else: less than half of the last decimal, 0
  const size_t firstDigit = scaled.find_first_not_of('0');
  // Leaves scaled empty exactly when the rounded value is zero, which is how the next line keeps a
  // minus sign off -0.001 at 2 decimals.
  scaled.erase(0, firstDigit == std::string::npos ? scaled.size() : firstDigit);
  std::string out = (value < 0 && !scaled.empty()) ? "-" : "";
  const auto fraction = static_cast<size_t>(maxDecimals);
  if (scaled.size() <= fraction) scaled.insert(0, fraction + 1 - scaled.size(), '0');
  const size_t point = scaled.size() - fraction;
  out.append(scaled, 0, point);
  size_t decimals = fraction;
  while (decimals > static_cast<size_t>(minDecimals) && scaled[point + decimals - 1] == '0') --decimals;
  if (decimals > 0) {
    out += '.';
    out.append(scaled, point, decimals);
  }
  return Text::OfBytes(std::move(out));
}

Text PadLeft(TextView text, size_t width) {
  Text out;
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
  return out;
}

Text PadRight(TextView text, size_t width) {
  Text out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::ostream& operator<<(std::ostream& out, TextView text) { return out << Utf8OfCp437(text, false); }

}  // namespace vlx

namespace vlx {

Text ZeroPad(int32_t value, int width) {
  const size_t places = width < 0 ? 0 : static_cast<size_t>(width);
  Text out(std::max<size_t>(places, 11), '\0');  // a 32-bit value takes 11 places at most
  // WritePadded fills the text's own storage, and the resize cuts off the places it did not use.
  out.resize(static_cast<size_t>(WritePadded(out.data(), value, places, '0') - out.data()));
  return out;
}

}  // namespace vlx

namespace vlx {

Text MemoryText(uint64_t bytes) {
  constexpr uint64_t kKilo = 1024;
  constexpr uint64_t kMega = kKilo * kKilo;
  // Megabytes are tried first, since their multiples are whole kilobytes too. Zero divides evenly
  // by both and is kept out, to read "0 Bytes".
  if (bytes != 0 && bytes % kMega == 0) return DecimalText(static_cast<int64_t>(bytes / kMega)) + " MB"_cp;
  if (bytes != 0 && bytes % kKilo == 0) return DecimalText(static_cast<int64_t>(bytes / kKilo)) + " KB"_cp;
  return DecimalText(static_cast<int64_t>(bytes)) + " Bytes"_cp;
}

}  // namespace vlx
