// Lines of the usage log as the tests, benchmarks and fixture logs write
// them. A line begins with its stamp, the time and date as the log writes
// them ("10:00:00  3-02-92": the time in columns 1 to 8, the date in 10 to
// 17 with a blank before a one-digit month), and its text follows after a
// blank; the name field of a Connect line begins at column 31. Header only,
// for the benchmarks too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlx::test {

// The lines are the log's bytes (code page 437) in std::string.

// The bytes padded with blanks to at least width.
inline std::string PaddedBytes(std::string_view bytes, size_t width) {
  std::string padded(bytes);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// "10:00:00  3-02-92" from "10:00:00" and " 3-02-92".
inline std::string Stamp(std::string_view time, std::string_view date) {
  std::string stamp(time);
  stamp += ' ';
  stamp += date;
  return stamp;
}

// A line without its line end: the stamp, a blank and the text.
inline std::string Event(std::string_view stamp, std::string_view text) {
  std::string line(stamp);
  line += ' ';
  line += text;
  return line;
}

// The name field of a Connect line, 30 columns: the name, and the zone
// (separator and digit) at its end when one is given.
inline std::string NameField(std::string_view name, std::string_view zone = "") {
  return PaddedBytes(name, 30 - zone.size()) + std::string(zone);
}

// A Connect line without its line end: the word Connect as the text,
// blanks up to column 30, then the name field as given.
inline std::string Connect(std::string_view stamp, std::string_view nameField) {
  return PaddedBytes(Event(stamp, "Connect"), 30) + std::string(nameField);
}

// Lines joined with CR LF, the last one too.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// One line with its CR LF.
inline std::string LogLine(std::string_view stamp, std::string_view text) { return Lines({Event(stamp, text)}); }
inline std::string ConnectLine(std::string_view stamp, std::string_view nameField) {
  return Lines({Connect(stamp, nameField)});
}

}  // namespace vlx::test
