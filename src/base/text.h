// Texts and numbers as the program reads and writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_types.h"

namespace vlx {

// The first max bytes of a text (the whole text when it is shorter).
Text CutText(TextView text, size_t max);

// A name in a message of limited room: whole when it fits, else "..." and
// as much of its end as fits (where a path names the file itself). Room
// for at least the "..." is assumed.
Text NameEndWithin(TextView name, size_t room);

// Letters a..z become A..Z; everything else, umlauts too, stays.
Text UpCaseText(TextView text);

// Blanks removed at the start and at the end.
std::string_view TrimBlanks(std::string_view text);
TextView TrimBlanks(TextView text);

// Decimal integer conversion: leading blanks are skipped, an optional sign
// and digits must fill the rest. Anything else (trailing text, no digits,
// a value beyond 32 bits) is not a number: false and value 0.
bool ParseInteger(std::string_view text, int32_t& value);
inline bool ParseInteger(TextView text, int32_t& value) { return ParseInteger(text.Bytes(), value); }

// As ParseInteger for a decimal fraction with "." as the decimal point and
// an optional exponent.
bool ParseReal(std::string_view text, double& value);
inline bool ParseReal(TextView text, double& value) { return ParseReal(text.Bytes(), value); }

// The value read as ParseInteger reads it, 0 when it is not a number.
int32_t IntegerValue(std::string_view text);
inline int32_t IntegerValue(TextView text) { return IntegerValue(text.Bytes()); }

// The value in decimal without leading blanks or zeros.
Text DecimalText(int64_t value);

// The writers the formats below are made of, for texts written many times
// over into room of their own: each writes at out and gives the end.
// The decimal digits of the value (20 at most).
char* WriteDecimal(char* out, uint64_t value);
// The value as DecimalText writes it, right-aligned in at least width
// places with the fill before it (a minus sign after the fill).
char* WritePadded(char* out, int64_t value, size_t width, char fill);

// Fixed-point text with the given decimals, right-aligned in at least
// width characters (blanks in front).
Text FixedText(double value, int width, int decimals);

// The decimal number a value stands for (its first 15 significant digits,
// so that 0.5005, held as 0.50049999..., counts as 0.5005) rounded half away
// from zero to maxDecimals decimals, its fraction's trailing zeros dropped
// down to minDecimals: (0.125, 3, 2) gives "0.125", (0.23, 3, 2) "0.23",
// (0.5005, 3, 2) "0.501". Never "-0.00". No padding. Every digit of the
// integer part is written, however large; infinities and NaN as printf
// writes them. 0 <= minDecimals <= maxDecimals <= 15.
Text RoundedDecimalText(double value, int maxDecimals, int minDecimals);

// The text padded at the front with blanks to at least width characters.
Text PadLeft(TextView text, size_t width);

// The text padded at the end with blanks to at least width characters.
Text PadRight(TextView text, size_t width);

}  // namespace vlx

namespace vlx {

// The value in decimal, right-aligned in at least width characters, every
// blank of the result replaced by "0" (a minus sign included, as the
// original formatting does); a wider value keeps all its digits.
Text ZeroPad(int32_t value, int width);

}  // namespace vlx

namespace vlx {

// An amount of memory as a person reads it: "1024 MB", "640 KB" for whole
// multiples of 1024 and 1024 * 1024 bytes, otherwise "1234567 Bytes".
Text MemoryText(uint64_t bytes);

}  // namespace vlx
