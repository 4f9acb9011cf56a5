#include "platform/screen_placement.h"

#include <algorithm>
#include <cstddef>

namespace vlx {
namespace {

// Characters of a UTF-8 text: every byte but the continuation bytes.
size_t CharacterCount(const std::string& utf8) {
  return static_cast<size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Byte length of the first `characters` characters of a UTF-8 text.
size_t BytesOfCharacters(const std::string& utf8, size_t characters) {
  size_t i = 0;
  for (size_t seen = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == characters) break;
  }
  return i;
}

// The words of the text in lines of at most `width` characters; a word
// longer than a whole line is cut.
std::vector<std::string> WrapWords(const std::string& text, size_t width) {
  std::vector<std::string> lines(1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    while (!word.empty()) {
      std::string& line = lines.back();
      const size_t used = CharacterCount(line);
      const size_t room = line.empty() ? width : (used + 1 < width ? width - used - 1 : 0);
      if (CharacterCount(word) <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        word.clear();
      } else if (line.empty()) {
        const size_t cut = BytesOfCharacters(word, width);
        line = word.substr(0, cut);
        word.erase(0, cut);
        lines.emplace_back();
      } else {
        lines.emplace_back();
      }
    }
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

ScreenPlacement PlaceScreen(int terminalColumns, int terminalRows) {
  ScreenPlacement placement;
  if (terminalColumns <= 0 || terminalRows <= 0) return placement;
  if (terminalColumns < kScreenColumns || terminalRows < kLeastScreenRows) {
    placement.Fits = false;
    return placement;
  }
  placement.ShownRows = std::min(terminalRows, kScreenRows);
  placement.ColumnOffset = (terminalColumns - kScreenColumns) / 2;
  placement.RowOffset = (terminalRows - placement.ShownRows) / 2;
  return placement;
}

std::optional<MouseEvent> MouseOnScreen(const MouseEvent& terminal, const ScreenPlacement& placement) {
  if (!placement.Fits) return std::nullopt;
  MouseEvent event = terminal;
  const int column = terminal.Column - placement.ColumnOffset;
  const int row = terminal.Row - placement.RowOffset;
  const bool inside = column >= 1 && column <= kScreenColumns && row >= 1 && row <= placement.ShownRows;
  if (!inside && terminal.Kind != MouseEventKind::Release) return std::nullopt;
  event.Column = static_cast<uint16_t>(std::clamp(column, 1, kScreenColumns));
  event.Row = static_cast<uint16_t>(std::clamp(row, 1, placement.ShownRows));
  return event;
}

std::vector<std::string> SizeMessageLines(int columns, int rows) {
  const size_t width = columns > 0 ? static_cast<size_t>(columns) : 1;
  const size_t shown = static_cast<size_t>(rows > 0 ? rows : 1);
  std::vector<std::string> lines =
      WrapWords("Das Terminal ist zu klein: Veltrano Analyse braucht " + std::to_string(kScreenColumns) + " x " +
                    std::to_string(kLeastScreenRows) + " Zeichen, es hat " + std::to_string(columns) + " x " +
                    std::to_string(rows) + ". Fenster vergrößern oder mit q beenden.",
                width);
  // Where the whole message has no room, the way out has.
  if (lines.size() > shown) lines = WrapWords("Zu klein. Ende mit q.", width);
  if (lines.size() > shown) lines.resize(shown);
  return lines;
}

}  // namespace vlx
