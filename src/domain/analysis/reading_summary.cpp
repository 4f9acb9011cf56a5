#include "domain/analysis/reading_summary.h"

#include <cstdint>
#include <string_view>

#include "base/cp437.h"

namespace vlx {

Text ReadingSummaryText(const AnalysisTables& tables, size_t width) {
  const auto count = [](uint32_t n, std::string_view one, std::string_view many) {
    return DecimalText(n) + " " + Text(n == 1 ? one : many);
  };
  // From the fullest wording to the shortest; the first that fits is
  // taken, the last in any case.
  struct Wording {
    bool FileNamed;
    bool Mailboxes;
    bool LongFacts;
  };
  constexpr Wording kWordings[] = {
      {true, true, true}, {true, true, false}, {true, false, false}, {false, false, false}};
  Text text;
  for (const Wording& w : kWordings) {
    text = w.FileNamed ? "USE-Datei eingelesen: " : "Eingelesen: ";
    text += count(tables.CallTotal, "Anruf", "Anrufe");
    if (w.Mailboxes) text += " von " + count(tables.MailboxesUsed, "Mailbox", "Mailboxen");
    Text facts;
    if (tables.CallsOutsidePeriod != 0) {
      facts = DecimalText(tables.CallsOutsidePeriod);
      facts += w.LongFacts ? " außerhalb des Zeitraums"_cp.View() : " nicht im Zeitraum";
    }
    if (tables.LinesNotUnderstood != 0) {
      if (!facts.empty()) facts += ", ";
      facts += count(tables.LinesNotUnderstood, "Zeile", "Zeilen");
      facts += w.LongFacts ? " unverständlich"_cp.View() : " ungültig"_cp.View();
    }
    if (!facts.empty()) text += "; " + facts;
    text += ".";
    if (text.size() <= width) break;
  }
  return text;
}

}  // namespace vlx
