#include "domain/reports/report_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "domain/config/configuration.h"

namespace vlx {
namespace {

// A date part in a field of two: a leading "0" for one digit, the first
// two digits of a longer number.
char* WriteTwoDigits(char* out, uint32_t value) {
  char digits[20];
  const char* end = WriteDecimal(digits, value);
  if (end - digits == 1) *out++ = '0';
  *out++ = digits[0];
  if (end - digits > 1) *out++ = digits[1];
  return out;
}

// The mask or name as the matcher compares it: without blanks, letters
// raised.
Text Normalised(TextView text) {
  Text out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ') continue;
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return out;
}

// The walk of the mask over the text, position by position.
bool WalkMask(TextView mask, TextView text) {
  for (size_t pos = 0; pos < mask.size(); ++pos) {
    const char m = mask[pos];
    if (m == '*') return true;
    if (m == '?') continue;
    if (pos >= text.size() || text[pos] != m) return false;
  }
  return true;
}

struct NameAndExtension {
  TextView Name;
  TextView Extension;
};

NameAndExtension SplitAtFirstDot(TextView text) {
  const size_t dot = text.find('.');
  if (dot == TextView::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

void ZeroFill(Text& text) {
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
}

char* WriteDate(char* out, const CalendarDate& date) {
  out = WriteTwoDigits(out, date.Day);
  *out++ = '.';
  out = WriteTwoDigits(out, date.Month);
  *out++ = '.';
  return WriteTwoDigits(out, static_cast<uint32_t>(date.Year % 100));
}

Text FormatDate(const CalendarDate& date) {
  char room[8];
  return Text::OfBytes(std::string_view(room, static_cast<size_t>(WriteDate(room, date) - room)));
}

double CostOf(int64_t units, double unitCost) { return static_cast<double>(units) * unitCost; }

size_t WriteCommonCost(double money, char* room) {
  const double magnitude = std::fabs(money);
  if (!(magnitude < 1e9)) return 0;
  // Below 10^9 the first 15 significant digits that the rounding goes by
  // and the product here both lie within 10^-4 of the exact cents; only a
  // half cent that close can round differently.
  const double scaled = magnitude * 100.0;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-3) return 0;
  const uint64_t cents = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char text[kCommonCostRoom];
  char* end = text;
  if (money < 0 && cents > 0) *end++ = '-';
  end = WriteDecimal(end, cents / 100);
  *end++ = '.';
  *end++ = static_cast<char>('0' + cents / 10 % 10);
  *end++ = static_cast<char>('0' + cents % 10);
  const auto length = static_cast<size_t>(end - text);
  const size_t blanks = length < 8 ? 8 - length : 0;
  std::memset(room, ' ', blanks);
  std::memcpy(room + blanks, text, length);
  return blanks + length;
}

Text FormatCost(double money) {
  char room[kCommonCostRoom];
  const size_t common = WriteCommonCost(money, room);
  if (common > 0) return Text::OfBytes(std::string_view(room, common));
  // Beyond 10^15 there are no cents left to round; such amounts (and the
  // results of absurd unit costs) are written as they come.
  if (!std::isfinite(money) || std::fabs(money) >= 1e15) return FixedText(money, 8, 2);
  // Rounded as the decimal number it stands for, half away from zero, as
  // every amount of money in the program.
  return PadLeft(RoundedDecimalText(money, 2, 2), 8);
}

bool NameMaskMatch(TextView mask, TextView text) {
  if (mask.empty()) return false;
  return WalkMask(Normalised(mask), Normalised(text));
}

bool FileMaskMatch(TextView mask, TextView fileName) {
  if (mask.empty()) return false;
  const Text maskText = Normalised(mask);
  const Text nameText = Normalised(fileName);
  const NameAndExtension m = SplitAtFirstDot(maskText);
  const NameAndExtension f = SplitAtFirstDot(nameText);
  return WalkMask(m.Name, f.Name) && WalkMask(m.Extension, f.Extension);
}

bool FileMasksKeep(TextView include, TextView exclude, TextView fileName) {
  return FileMaskMatch(include, fileName) && !FileMaskMatch(exclude, fileName);
}

bool NameMasksKeep(TextView include, TextView exclude, TextView name) {
  return NameMaskMatch(include, name) && !NameMaskMatch(exclude, name);
}

bool MailboxListed(const Configuration& config, TextView name) {
  return NameMasksKeep(config.MailboxInclude, config.MailboxExclude, name);
}

}  // namespace vlx
