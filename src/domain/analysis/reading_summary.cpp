/*
 * Builds the German summary line from the counts of the tables. Each pass composes the whole
 * sentence anew in one wording and measures it, ending at the first that fits. The calls outside
 * the period and the lines not understood are gathered separately, so the semicolon appears only
 * when one of them is not zero.
 */
#include "domain/analysis/reading_summary.h"

#include <cstdint>
#include <string_view>

#include "base/cp437.h"

namespace vlx {

Text ReadingSummaryText(const AnalysisTables& tables, size_t width) {
  const auto count = [](uint32_t n, TextView one, TextView many) {
    // Only 1 takes the singular: 0 gives "0 Anrufe".
    return DecimalText(n) + " "_cp + (n == 1 ? one : many);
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
    text = w.FileNamed ? TextView("USE-Datei eingelesen: "_cp) : TextView("Eingelesen: "_cp);
    text += count(tables.CallTotal, "Anruf"_cp, "Anrufe"_cp);
    if (w.Mailboxes) text += " von "_cp + count(tables.MailboxesUsed, "Mailbox"_cp, "Mailboxen"_cp);
    Text facts;
    if (tables.CallsOutsidePeriod != 0) {
      facts = DecimalText(tables.CallsOutsidePeriod);
      facts += w.LongFacts ? TextView(" außerhalb des Zeitraums"_cp) : TextView(" nicht im Zeitraum"_cp);
    }
    if (tables.LinesNotUnderstood != 0) {
      if (!facts.empty()) facts += ", "_cp;
      facts += count(tables.LinesNotUnderstood, "Zeile"_cp, "Zeilen"_cp);
      facts += w.LongFacts ? TextView(" unverständlich"_cp) : TextView(" ungültig"_cp);
    }
    if (!facts.empty()) text += "; "_cp + facts;
    text += '.';
    // With the default width the first pass already ends here; after the fourth the text is
    // returned even if it is longer than the width.
    if (text.size() <= width) break;
  }
  return text;
}

}  // namespace vlx
