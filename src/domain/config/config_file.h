// The configuration file: lines of key=value with free comments. Reading
// applies every setting line to the record; saving rewrites the file in
// place, so that comments, blank lines, unknown lines and the order of the
// lines survive, and appends the settings the file does not hold yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/colour_scheme.h"
#include "base/safe_file.h"
#include "base/text.h"
#include "domain/config/configuration.h"

namespace vlx {

// Only this many characters of a line are looked at.
inline constexpr size_t kConfigLineLimit = kLineLimit;
// The value is taken from at most this many characters after the "=".
inline constexpr size_t kConfigValueWindow = 80;
// A rebuilt value is padded with at most this many blanks to keep its
// comment in place.
inline constexpr size_t kConfigMaxPadding = 33;

// The analysis of one line. Columns are 1-based byte positions in the line.
struct ConfigLine {
  int KeyNumber = 0;         // place in ConfigKeyTable, 0 for none
  Text Value;                // blanks around it removed
  int32_t IntValue = 0;      // the value as an integer, 0 when it is none
  double RealValue = 0;      // the value as a decimal number, 0 when none
  size_t ValueColumn = 0;    // just after the first "=", 0 without "="
  size_t CommentColumn = 0;  // the first ";" of the value window, 0 for none
};

ConfigLine ParseConfigLine(TextView line);

// The usage-log name completed as the program expects it: a folder name
// (ending in "\" or "/") gets "VL.USE", a last name component without any
// "." gets ".USE".
Text CompleteUsageLogName(TextView name);

// Stores the value of a setting line in the record or the colour slot its
// key names. Lines without a key are ignored.
void ApplyConfigLine(const ConfigLine& parsed, Configuration& config, ColourScheme& colours);

// The value text a save writes for a key (used for rewritten lines and for
// appended ones alike); empty for key number 0.
Text ConfigValueText(int keyNumber, const Configuration& config, const ColourScheme& colours);

// A setting line with its value replaced: without a comment everything after
// the "=" becomes the value text; with one the value text takes the place of
// the old value, padded so that the comment keeps its column where it can.
Text RebuildConfigLine(TextView line, const ConfigLine& parsed, TextView valueText);

// Reads the configuration file and applies its setting lines in file order.
// Fields whose key does not occur keep their values. A missing file is no
// fault: nothing changes.
void ReadConfiguration(Configuration& config, ColourScheme& colours, bool monochromeDisplay,
                       const ConfigFileNames& names);

// Writes the settings into the configuration file: setting lines get their
// values rewritten, every other line is kept as it is, settings the file
// lacks are appended. The old contents are kept in the backup first; the
// file is rewritten safely (its owner, mode and links kept) or, on any
// failure, left as it was. Done, or why not.
FileStatus SaveConfiguration(const Configuration& config, const ColourScheme& colours, bool monochromeDisplay,
                             const ConfigFileNames& names);

}  // namespace vlx
