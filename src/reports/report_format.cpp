#include "reports/report_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// A date part in a field of two: a leading "0" for one digit, the first
// two digits of a longer number.
Text TwoDigits(uint32_t value) {
  Text text = PadLeft(CutText(DecimalText(value), 2), 2);
  ZeroFill(text);
  return text;
}

// The mask or name as the matcher compares it: without blanks, letters
// raised.
Text Normalised(std::string_view text) {
  Text out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ') continue;
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return out;
}

// The walk of the mask over the text, position by position.
bool WalkMask(std::string_view mask, std::string_view text) {
  for (size_t pos = 0; pos < mask.size(); ++pos) {
    const char m = mask[pos];
    if (m == '*') return true;
    if (m == '?') continue;
    if (pos >= text.size() || text[pos] != m) return false;
  }
  return true;
}

struct NameAndExtension {
  std::string_view Name;
  std::string_view Extension;
};

NameAndExtension SplitAtFirstDot(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

void ZeroFill(Text& text) {
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
}

Text FormatDate(const CalendarDate& date, uint16_t century) {
  const auto shortYear = static_cast<uint16_t>(date.Year - century);
  return TwoDigits(date.Day) + "." + TwoDigits(date.Month) + "." + TwoDigits(shortYear);
}

double CostOf(int64_t units, double unitCost) { return static_cast<double>(units) * unitCost; }

Text FormatCost(double money) {
  // Beyond 10^15 there are no cents left to round; such amounts (and the
  // results of absurd unit costs) are written as they come.
  if (!std::isfinite(money) || std::fabs(money) >= 1e15) return FixedText(money, 8, 2);
  // The amount is rounded as the decimal number it stands for: its 15
  // significant digits are taken first, so that 2.675 (held as
  // 2.67499999...) becomes 2.68 as the user would round it.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.14e", std::fabs(money));
  // digits: "d.dddddddddddddde+XX"
  int64_t mantissa = digits[0] - '0';
  for (int i = 2; i <= 15; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
  const int exponent = std::atoi(digits + 17);
  // money = mantissa x 10^(exponent - 14), so cents = mantissa x 10^(exponent - 12).
  int64_t cents = 0;
  const int shift = exponent - 12;
  if (shift >= 0) {
    cents = mantissa;
    for (int i = 0; i < shift; ++i) cents *= 10;
  } else if (shift >= -18) {
    int64_t divisor = 1;
    for (int i = 0; i < -shift; ++i) divisor *= 10;
    cents = mantissa / divisor;
    if ((mantissa % divisor) * 2 >= divisor) ++cents;
  }
  Text text = (money < 0 && cents != 0) ? "-" : "";
  text += DecimalText(cents / 100);
  text += '.';
  text += static_cast<char>('0' + cents % 100 / 10);
  text += static_cast<char>('0' + cents % 10);
  return PadLeft(text, 8);
}

bool NameMaskMatch(std::string_view mask, std::string_view text) {
  if (mask.empty()) return false;
  return WalkMask(Normalised(mask), Normalised(text));
}

bool FileMaskMatch(std::string_view mask, std::string_view fileName) {
  if (mask.empty()) return false;
  const Text maskText = Normalised(mask);
  const Text nameText = Normalised(fileName);
  const NameAndExtension m = SplitAtFirstDot(maskText);
  const NameAndExtension f = SplitAtFirstDot(nameText);
  return WalkMask(m.Name, f.Name) && WalkMask(m.Extension, f.Extension);
}

bool FileMasksKeep(std::string_view include, std::string_view exclude, std::string_view fileName) {
  return FileMaskMatch(include, fileName) && !FileMaskMatch(exclude, fileName);
}

bool NameMasksKeep(std::string_view include, std::string_view exclude, std::string_view name) {
  return NameMaskMatch(include, name) && !NameMaskMatch(exclude, name);
}

void ShowPleaseWait(Ui& ui) { ShowStatus(ui, "bitte warten ..."); }

void ShowCounter(Ui& ui, uint16_t n) {
  WriteAt(ui.Screen, 70, kStatusRow, ui.Colours.StatusFore, ui.Colours.StatusBack,
          PadLeft(DecimalText(n), 5));
  // A long sort shows its progress as it goes.
  ui.Machine.PresentThrottled();
}

}  // namespace vlx
