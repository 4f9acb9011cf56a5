/*
 * Builds the field lists of the settings dialogs, one function per group of settings. Each field
 * has a label, an editor kind, a width and two functions: one gives the text to show, the other
 * takes the edited text back into the setting. Both hold pointers into the Configuration passed
 * in, so an edit lands there directly and that object must outlive the fields. Text that cannot be
 * read as the date or number asked for leaves the setting as it was.
 */
#include "shell/config/config_dialogs.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/cp437.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {
namespace {

constexpr int kNameWidth = 37;
constexpr int kDecimalWidth = 7;
constexpr int kHourWidth = 2;
// Has to match the ten elements of the arrays the loops below run over. ZoneDigit adds the zone to
// '0', so it yields a digit only for 0 to 9.
constexpr int kZones = 10;

// Decimal values as the dialogs show them: 3 decimals in 7 positions.
Text ShownDecimal(double value) { return FixedText(value, kDecimalWidth, 3); }

char ZoneDigit(int zone) { return static_cast<char>('0' + zone); }

// A date field: an existing date sets the setting, and a year outside the
// year window moves the window to hold it; anything else leaves both
// unchanged.
DialogField DateField(TextView label, CalendarDate& date, uint16_t& yearWindow) {
  // The functions capture the addresses of the settings rather than the parameters, so they stay
  // usable after DateField has returned.
  return DialogField{Text(label), FieldEditor::Date, 0, [d = &date] { return FormatDateLong(*d); },
                     [d = &date, w = &yearWindow](const Text& edited) {
                       const CalendarDate parsed = ParseDateLong(edited);
                       // Day 0 marks text that is no date. Leaving here, before either assignment,
                       // is what keeps the date and the year window in step.
                       if (parsed.Day == 0) return;
                       *d = parsed;
                       *w = WindowHolding(parsed.Year, *w);
                     }};
}

// width belongs to the field and maxLength to the setting: the edited text goes through CutText
// with that limit before it is stored.
DialogField TextField(Text label, FieldEditor editor, int width, Text& target, size_t maxLength) {
  return DialogField{std::move(label), editor, width, [t = &target] { return *t; },
                     [t = &target, maxLength](const Text& edited) { *t = CutText(edited, maxLength); }};
}

DialogField DecimalField(Text label, double& target) {
  return DialogField{std::move(label), FieldEditor::Number, kDecimalWidth, [t = &target] { return ShownDecimal(*t); },
                     [t = &target](const Text& edited) {
                       // Read into a local value first, so a failed reading cannot disturb the
                       // setting. What is stored is the number as read, without the rounding
                       // UnitCostField applies.
                       double value = 0;
                       if (ParseReal(edited, value)) *t = value;
                     }};
}

// The unit cost as the configuration file keeps it: three decimals, rounded
// half away from zero as money is, so that the field shows and holds what a
// save writes and a new reading gives.
DialogField UnitCostField(double& target) {
  // Showing and storing share this one rounding, so they cannot drift apart.
  const auto kept = [](double value) { return RoundedDecimalText(value, 3, 3); };
  return DialogField{"Kosten pro Einheit"_cp, FieldEditor::Number, kDecimalWidth,
                     [t = &target, kept] { return PadLeft(kept(*t), kDecimalWidth); },
                     [t = &target, kept](const Text& edited) {
                       double value = 0;
                       // The second ParseReal reads the rounded text back into value: an entry of
                       // 0.0625 becomes 0.063 and is stored as that. If either reading fails, the
                       // old cost stays.
                       if (ParseReal(edited, value) && ParseReal(kept(value), value)) *t = value;
                     }};
}

DialogField HourField(Text label, int16_t& target) {
  return DialogField{std::move(label), FieldEditor::Number, kHourWidth, [t = &target] { return DecimalText(*t); },
                     [t = &target](const Text& edited) {
                       int32_t value = 0;
                       if (ParseInteger(edited, value)) *t = static_cast<int16_t>(value);
                     }};
}

// Ten fields per array, one per tariff zone: the label ends in the zone digit.
void AddIntervalFields(std::vector<DialogField>& fields, TextView label, std::array<double, 10>& targets) {
  // Each field points at its element of the configuration's array and not into the vector, so the
  // vector may grow and move its fields.
  for (int zone = 0; zone < kZones; ++zone) {
    fields.push_back(DecimalField(Text(label) + ZoneDigit(zone), targets[static_cast<size_t>(zone)]));
  }
}

void AddHourFields(std::vector<DialogField>& fields, TextView label, std::array<int16_t, 10>& targets) {
  for (int zone = 0; zone < kZones; ++zone) {
    fields.push_back(HourField(Text(label) + ZoneDigit(zone), targets[static_cast<size_t>(zone)]));
  }
}

}  // namespace

// Both fields share YearWindowBegin, so a date entered in one can move the window that the other
// then starts from.
std::vector<DialogField> PeriodFields(Configuration& config) {
  return {DateField("Beginn der Auswertung"_cp, config.PeriodBegin, config.YearWindowBegin),
          DateField("Ende der Auswertung"_cp, config.PeriodEnd, config.YearWindowBegin)};
}

std::vector<DialogField> MaskFields(Configuration& config) {
  // The blanks inside the labels are padding: the last word of each starts after 21 characters, so
  // the six lines align.
  return {
      TextField("Dateimaske Download  einschließen"_cp, FieldEditor::FileName, kNameWidth, config.DownloadInclude,
                kMaskMax),
      TextField("Dateimaske Download  ausschließen"_cp, FieldEditor::FileName, kNameWidth, config.DownloadExclude,
                kMaskMax),
      TextField("Dateimaske Upload    einschließen"_cp, FieldEditor::FileName, kNameWidth, config.UploadInclude,
                kMaskMax),
      TextField("Dateimaske Upload    ausschließen"_cp, FieldEditor::FileName, kNameWidth, config.UploadExclude,
                kMaskMax),
      TextField("Maske      Mailboxen einschließen"_cp, FieldEditor::FileName, kNameWidth, config.MailboxInclude,
                kMaskMax),
      TextField("Maske      Mailboxen ausschließen"_cp, FieldEditor::FreeText, kNameWidth, config.MailboxExclude,
                kMaskMax),
  };
}

// Fields 0 to 9 are the night intervals and 10 to 19 the day intervals, each by zone: the day
// interval of zone 3 is field 13.
std::vector<DialogField> IntervalFields(Configuration& config) {
  std::vector<DialogField> fields;
  AddIntervalFields(fields, "Länge (sek) für Nachttarif Zone "_cp, config.NightInterval);
  AddIntervalFields(fields, "Länge (sek) für Tagestarif Zone "_cp, config.DayInterval);
  return fields;
}

// Ordered by tariff, then by zone, as in DayTariffEndFields, so a place means the same in both
// lists: field 12 is zone 2 of the second day tariff.
std::vector<DialogField> DayTariffBeginFields(Configuration& config) {
  std::vector<DialogField> fields;
  AddHourFields(fields, "Beginn des 1. Tagestarifes Zone "_cp, config.DayTariff1Begin);
  AddHourFields(fields, "Beginn des 2. Tagestarifes Zone "_cp, config.DayTariff2Begin);
  return fields;
}

std::vector<DialogField> DayTariffEndFields(Configuration& config) {
  std::vector<DialogField> fields;
  AddHourFields(fields, "Ende des 1. Tagestarifes  Zone "_cp, config.DayTariff1End);
  AddHourFields(fields, "Ende des 2. Tagestarifes  Zone "_cp, config.DayTariff2End);
  return fields;
}

std::vector<DialogField> FurtherParameterFields(Configuration& config) {
  std::vector<DialogField> fields;
  // The name is kept as typed: it is completed only when read from the file.
  fields.push_back(TextField("Name der USE-Datei von VELTRANO"_cp, FieldEditor::FileName, kNameWidth,
                             config.UsageLogName, kUsageLogNameMax));
  fields.push_back(TextField("Währungssymbol"_cp, FieldEditor::FreeText, kCurrencySymbolMax, config.CurrencySymbol,
                             kCurrencySymbolMax));
  fields.push_back(UnitCostField(config.UnitCost));
  fields.push_back(TextField("Trennzeichen für Tarifzoneneingabe"_cp, FieldEditor::FreeText, 1, config.ZoneSeparator,
                             kZoneSeparatorMax));
  fields.push_back(DialogField{"Kostenberechnung (1=normal,2=reell)"_cp, FieldEditor::Number, 2,
                               [c = &config] { return Text(c->RealCostMethod ? "2"_cp : "1"_cp); },
                               [c = &config](const Text& edited) {
                                 int32_t method = 0;
                                 // Only 1 selects the normal method. Any other integer turns the
                                 // real one on, so an entry of 7 shows as 2 afterwards.
                                 if (ParseInteger(edited, method)) c->RealCostMethod = method != 1;
                               }});
  // The classic tables keep only the low 8 bits of the number, as in the
  // file; the growing ones take it whole.
  const bool classic = config.Classic;
  // The field shows what MailboxLimit makes of the setting, not the stored number. classic is
  // copied into the setter when the field is built, so label, width and the way an entry is stored
  // belong together; after a change of config.Classic the fields have to be built anew.
  fields.push_back(DialogField{
      classic ? TextView("Maximalzahl Mailboxen (0=auto,1-100)"_cp) : TextView("Maximalzahl Mailboxen (0=beliebig)"_cp),
      FieldEditor::Number, classic ? 2 : 6, [c = &config] { return DecimalText(MailboxLimit(*c)); },
      [c = &config, classic](const Text& edited) {
        int32_t limit = 0;
        if (!ParseInteger(edited, limit)) return;
        if (classic) {
          // An entry of 300 is kept as 44, and 256 as 0.
          c->MaxMailboxes = static_cast<uint32_t>(limit & 0xFF);
        } else if (limit >= 0) {
          // Negative entries are kept out by the test above, as the cast would turn -1 into
          // 4294967295.
          c->MaxMailboxes = static_cast<uint32_t>(limit);
        }
      }});
  return fields;
}

}  // namespace vlx
