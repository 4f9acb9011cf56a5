#include "domain/config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "base/file_names.h"
#include "base/text_file.h"
#include "domain/analysis/date_time.h"
#include "domain/config/initial_config.h"

namespace vlx {
namespace {

// The end of a value: blanks, and a CR that belongs to a line end whose LF
// is missing (the file's last line, as the writer takes it too), are no
// part of it.
TextView TrimValueEnd(TextView value) {
  TextView trimmed = TrimBlanks(value);
  while (!trimmed.empty() && trimmed.back() == '\r') trimmed = TrimBlanks(trimmed.substr(0, trimmed.size() - 1));
  return trimmed;
}

bool InRange(int keyNumber, int first, int count) { return keyNumber >= first && keyNumber < first + count; }

size_t Index(int keyNumber, int first) { return static_cast<size_t>(keyNumber - first); }

// The text field a text key names and its longest length; nullptr for
// other keys.
template <class Config>
auto TextField(Config& config, int keyNumber, size_t& maxLength) -> decltype(&config.ZoneSeparator) {
  maxLength = kMaskMax;
  switch (keyNumber) {
    case kKeyZ:
      maxLength = kZoneSeparatorMax;
      return &config.ZoneSeparator;
    case kKeyW:
      maxLength = kCurrencySymbolMax;
      return &config.CurrencySymbol;
    case kKeyMDE:
      return &config.DownloadInclude;
    case kKeyMDA:
      return &config.DownloadExclude;
    case kKeyMUE:
      return &config.UploadInclude;
    case kKeyMUA:
      return &config.UploadExclude;
    case kKeyMME:
      return &config.MailboxInclude;
    case kKeyMMA:
      return &config.MailboxExclude;
    default:
      return nullptr;
  }
}

// The day-tariff hour a key UB1x, UB2x, UE1x or UE2x names; nullptr for
// other keys.
template <class Config>
auto TariffHour(Config& config, int keyNumber) -> decltype(&config.DayTariff1Begin[0]) {
  const auto zone = [keyNumber](int first) { return Index(keyNumber, first); };
  if (InRange(keyNumber, kKeyUB10, 10)) return &config.DayTariff1Begin[zone(kKeyUB10)];
  if (InRange(keyNumber, kKeyUB20, 10)) return &config.DayTariff2Begin[zone(kKeyUB20)];
  if (InRange(keyNumber, kKeyUE10, 10)) return &config.DayTariff1End[zone(kKeyUE10)];
  if (InRange(keyNumber, kKeyUE20, 10)) return &config.DayTariff2End[zone(kKeyUE20)];
  return nullptr;
}

// A period date: the two-digit year of the file read through the year
// window; an unreadable date gives the end of the window's own period.
CalendarDate PeriodDate(TextView value, uint16_t windowBegin, const CalendarDate& fallback) {
  CalendarDate date = ParseDateShort(value);
  if (date.Day == 0 || date.Month == 0) return fallback;
  date.Year = WindowYear(date.Year, windowBegin);
  if (date.Year == 0) return fallback;
  return date;
}

// JH=19 stands for the default window 1950-2049, as every file written
// before the window existed holds it; another century n keeps reading the
// years of that century, n00 to n99, as it always did.
// JH=0, a negative or a value that is no number gives no window and leaves
// it as it is.
uint16_t WindowOfCentury(int64_t century, uint16_t windowBegin) {
  if (century == kDefaultYearWindowBegin / 100) return kDefaultYearWindowBegin;
  if (century <= 0 || century * 100 > 0xFFFF - 99) return windowBegin;
  return static_cast<uint16_t>(century * 100);
}

// JA: a first year the window can have; anything else leaves the window.
bool IsWindowBegin(int64_t year) { return year > 0 && year <= 0xFFFF - 99; }

Text PeriodDateText(const CalendarDate& date) {
  return ZeroPad(date.Day, 2) + "."_cp + ZeroPad(date.Month, 2) + "."_cp + ZeroPad(date.Year % 100, 2);
}

// Writes the new contents of the configuration file to the scratch file;
// false when the old file could not be read whole or a write failed.
bool WriteNewContents(TextFileReader& in, TextFileWriter& out, const Configuration& config, const ColourScheme& colours,
                      bool monochromeDisplay) {
  std::array<bool, kConfigKeyCount + 1> written{};
  Text line;
  while (in.ReadLine(line, kConfigLineLimit)) {
    const ConfigLine parsed = ParseConfigLine(line);
    bool ok;
    // KL is taken at start only: its line stays as the user wrote it.
    if (parsed.KeyNumber == 0 || parsed.KeyNumber == kKeyKL || IsUnusedColourKey(parsed.KeyNumber, monochromeDisplay)) {
      ok = out.Write(line) && in.FinishLine(out);
    } else {
      written[static_cast<size_t>(parsed.KeyNumber)] = true;
      // A comment is kept whole, beyond the characters looked at too; a
      // line without one ends with its new value.
      ok = out.Write(RebuildConfigLine(line, parsed, ConfigValueText(parsed.KeyNumber, config, colours))) &&
           in.FinishLine(out, parsed.CommentColumn != 0);
    }
    if (!ok) return false;
  }
  if (in.Failed() || !out.EndOpenLine()) return false;
  for (int key = 1; key <= static_cast<int>(kConfigKeyCount); ++key) {
    if (written[static_cast<size_t>(key)] || IsUnusedColourKey(key, monochromeDisplay)) continue;
    // The window's key only when the file holds it or the window is not
    // the default one that JH=19 gives, so a file that never had the key
    // saves as before.
    if (key == kKeyJA && config.YearWindowBegin == kDefaultYearWindowBegin) continue;
    if (key == kKeyKL) continue;
    Text appended(ConfigKeyTable[static_cast<size_t>(key - 1)]);
    appended += '=';
    appended += ConfigValueText(key, config, colours);
    if (!out.WriteLine(appended)) return false;
  }
  return true;
}

}  // namespace

ConfigLine ParseConfigLine(TextView line) {
  ConfigLine result;
  line = line.substr(0, std::min(line.size(), kConfigLineLimit));
  const size_t equals = line.find('=');
  if (line.empty() || line == ";"_cp || equals == TextView::npos) return result;

  result.ValueColumn = equals + 2;
  const TextView window = line.substr(equals + 1, kConfigValueWindow);
  TextView value = window;
  const size_t semicolon = window.find(';');
  if (semicolon != TextView::npos) {
    value = window.substr(0, semicolon);
    // The first ";" of a setting line: its key holds none.
    result.CommentColumn = equals + 1 + semicolon + 1;
  }
  result.Value = Text(TrimValueEnd(value));

  const Text key = UpCaseText(TrimBlanks(line.substr(0, equals)));
  result.KeyNumber = FindConfigKey(key);

  result.IntValue = IntegerValue(result.Value);
  double real = 0;
  if (ParseReal(result.Value, real)) result.RealValue = real;
  return result;
}

Text CompleteUsageLogName(TextView name) {
  // Cut first, so that blanks or a CR at the end of the cut name are
  // dropped as they are after any value: written before the line end, a
  // CR would be read back as half of it.
  return CompleteFileName(TrimValueEnd(CutText(name, kUsageLogNameMax)), "VL"_cp, ".USE"_cp, kUsageLogNameMax);
}

void ApplyConfigLine(const ConfigLine& parsed, Configuration& config, ColourScheme& colours) {
  const int key = parsed.KeyNumber;
  if (key == 0) return;
  size_t maxLength = 0;
  if (Text* text = TextField(config, key, maxLength)) {
    // Blanks or a CR that end up at the end of a cut value are dropped, as
    // they are after any value: the writer would take that CR as half of
    // the line end.
    *text = Text(TrimValueEnd(CutText(parsed.Value, maxLength)));
  } else if (uint8_t* slot = ColourSlotOfKey(colours, key)) {
    *slot = static_cast<uint8_t>(parsed.IntValue);
  } else if (int16_t* hour = TariffHour(config, key)) {
    // A number beyond 16 bits is no 16-bit integer and counts as 0.
    const bool fits = parsed.IntValue >= INT16_MIN && parsed.IntValue <= INT16_MAX;
    *hour = fits ? static_cast<int16_t>(parsed.IntValue) : int16_t{0};
  } else if (InRange(key, kKeyN0, 10)) {
    config.NightInterval[Index(key, kKeyN0)] = parsed.RealValue;
  } else if (InRange(key, kKeyT0, 10)) {
    config.DayInterval[Index(key, kKeyT0)] = parsed.RealValue;
  } else {
    switch (key) {
      case kKeyD:
        config.UsageLogName = CompleteUsageLogName(parsed.Value);
        break;
      case kKeyE:
        config.UnitCost = parsed.RealValue;
        break;
      case kKeyB: {
        // An empty value has no first character and keeps the default
        // method 2.
        const char first = parsed.Value.empty() ? '2' : parsed.Value.front();
        config.RealCostMethod = !(first == '1' || first == 'N' || first == 'n');
        break;
      }
      case kKeyAM:
        config.MaxMailboxes = static_cast<uint32_t>(parsed.IntValue);
        break;
      case kKeyKL:
        config.Classic = parsed.IntValue == 1;
        break;
      case kKeyJH:
        config.YearWindowBegin = WindowOfCentury(parsed.IntValue, config.YearWindowBegin);
        break;
      case kKeyJA:
        if (IsWindowBegin(parsed.IntValue)) config.YearWindowBegin = static_cast<uint16_t>(parsed.IntValue);
        break;
      case kKeySD: {
        const uint16_t window = config.YearWindowBegin;
        config.PeriodBegin = PeriodDate(parsed.Value, window, WindowPeriodBegin(window));
        break;
      }
      case kKeyED: {
        const uint16_t window = config.YearWindowBegin;
        config.PeriodEnd = PeriodDate(parsed.Value, window, WindowPeriodEnd(window));
        break;
      }
      default:
        break;
    }
  }
}

Text ConfigValueText(int keyNumber, const Configuration& config, const ColourScheme& colours) {
  const int key = keyNumber;
  size_t maxLength = 0;
  if (const Text* text = TextField(config, key, maxLength)) return *text;
  if (const uint8_t* slot = ColourSlotOfKey(colours, key)) return DecimalText(*slot);
  if (const int16_t* hour = TariffHour(config, key)) return DecimalText(*hour);
  if (InRange(key, kKeyN0, 10)) return FixedText(config.NightInterval[Index(key, kKeyN0)], 7, 3);
  if (InRange(key, kKeyT0, 10)) return FixedText(config.DayInterval[Index(key, kKeyT0)], 7, 3);
  switch (key) {
    case kKeyD:
      return config.UsageLogName;
    // Up to three decimals (two at least), rounded as money is: the third
    // decimal of a cost of 0.125 per unit is kept.
    case kKeyE:
      return PadLeft(RoundedDecimalText(config.UnitCost, 3, 2), 5);
    case kKeyB:
      return config.RealCostMethod ? "2"_cp : "1";
    // The classic tables keep the low eight bits of AM.
    case kKeyAM:
      return DecimalText(MailboxLimit(config));
    case kKeyKL:
      return config.Classic ? "1"_cp : "0";
    case kKeyJH:
      return DecimalText(config.YearWindowBegin / 100);
    case kKeyJA:
      return DecimalText(config.YearWindowBegin);
    case kKeySD:
      return PeriodDateText(config.PeriodBegin);
    case kKeyED:
      return PeriodDateText(config.PeriodEnd);
    default:
      return Text();
  }
}

Text RebuildConfigLine(TextView line, const ConfigLine& parsed, TextView valueText) {
  if (parsed.ValueColumn == 0) return Text(line);
  Text rebuilt(line.substr(0, parsed.ValueColumn - 1));
  rebuilt += valueText;
  if (parsed.CommentColumn == 0) return rebuilt;
  const size_t room = parsed.CommentColumn - parsed.ValueColumn;
  if (valueText.size() < room) {
    rebuilt.append(std::min(room - valueText.size(), kConfigMaxPadding), ' ');
  }
  // The comment is kept whole, also beyond the characters that were analysed.
  rebuilt += line.substr(parsed.CommentColumn - 1);
  return rebuilt;
}

void ReadConfiguration(Configuration& config, ColourScheme& colours, bool monochromeDisplay,
                       const ConfigFileNames& names) {
  TextFileReader in;
  if (!in.Open(names.ConfigFileName)) return;
  Text line;
  // The window of the whole file reads its dates: JA wins over JH wherever
  // the lines stand, and SD and ED are read again in the final window.
  std::optional<ConfigLine> windowLine, beginLine, endLine;
  while (in.ReadLine(line)) {
    const ConfigLine parsed = ParseConfigLine(line);
    if (parsed.KeyNumber == 0 || IsUnusedColourKey(parsed.KeyNumber, monochromeDisplay)) continue;
    ApplyConfigLine(parsed, config, colours);
    if (parsed.KeyNumber == kKeyJA) windowLine = parsed;
    if (parsed.KeyNumber == kKeySD) beginLine = parsed;
    if (parsed.KeyNumber == kKeyED) endLine = parsed;
  }
  in.Close();
  for (const std::optional<ConfigLine>* again : {&windowLine, &beginLine, &endLine}) {
    if (*again) ApplyConfigLine(**again, config, colours);
  }
}

FileStatus SaveConfiguration(const Configuration& config, const ColourScheme& colours, bool monochromeDisplay,
                             const ConfigFileNames& names) {
  // A file begun with every key at its default and its comments, then
  // given the settings as any other.
  if (names.CreateWhenSaved && KindOfFile(names.ConfigFileName) == FileKind::None) {
    const FileStatus created = WriteInitialConfiguration(names.ConfigFileName);
    if (created != FileStatus::Done) return created;
  }
  return RewriteFile(
      names.ConfigFileName, ".cfg",
      [&](TextFileReader& in, TextFileWriter& out) {
        return WriteNewContents(in, out, config, colours, monochromeDisplay);
      },
      names.ConfigBackupName);
}

}  // namespace vlx
