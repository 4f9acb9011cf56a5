// The formats every report column is made of (report dates, money), the
// conversion of charge units into money, and the wildcard matching of file
// and mailbox names against the configured masks (the mailbox filter of the
// reports among them).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {

struct Configuration;

// Every blank of the text becomes "0".
void ZeroFill(Text& text);

// Day, month and the year modulo 100 (which the year window reads back),
// each in two digits with a leading "0", separated by "." (8 characters).
// A day or month beyond 99 keeps the first two digits of its decimal text.
Text FormatDate(const CalendarDate& date);
// The same written at out (8 places): the end.
char* WriteDate(char* out, const CalendarDate& date);

// Units of 32 bits in either signedness (a unit sum is unsigned) are taken
// whole: units x unitCost.
double CostOf(int64_t units, double unitCost);

// Two decimals with ".", rounded half away from zero on the decimal amount,
// right-aligned in 8 characters; a wider amount keeps all its digits.
Text FormatCost(double money);

// The room WriteCommonCost needs.
constexpr size_t kCommonCostRoom = 16;
// FormatCost's text of an amount below 10^9 whose cents lie clearly off a
// half (nearly every amount a report shows), written into room without
// taking memory: its length. 0 for any other amount, which only the exact
// decimal digits round right (FormatCost does).
size_t WriteCommonCost(double money, char* room);

// Wildcard match of a name against a mask: an empty mask matches nothing;
// blanks are left out of both, letters a..z count as A..Z; "*" matches the
// rest, "?" any character or none; characters of the name beyond the mask
// are not looked at.
bool NameMaskMatch(TextView mask, TextView text);

// As NameMaskMatch, for the part before the first "." and then the part
// after it, of the mask and the file name alike.
bool FileMaskMatch(TextView mask, TextView fileName);

// A report keeps an entry that its include mask matches and its exclude
// mask does not; an empty exclude mask excludes nothing, an empty include
// mask lists nothing.
bool FileMasksKeep(TextView include, TextView exclude, TextView fileName);
bool NameMasksKeep(TextView include, TextView exclude, TextView name);

// True when the configured mailbox masks keep the mailbox: the include mask
// matches its name and the exclude mask does not.
bool MailboxListed(const Configuration& config, TextView name);

}  // namespace vlx
