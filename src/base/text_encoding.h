// The two forms in which the program writes the texts it makes for people
// (report files, printouts): UTF-8 with LF line ends, as Unix tools read
// them, or code page 437 with CR LF, as the DOS tools of old read them; and
// which of the two an existing file is in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_types.h"

namespace vlx {

enum class TextEncoding : uint8_t { Utf8, Cp437 };

// The name the command line uses for an encoding ("utf-8", "cp437"), and
// back; letter case and a missing hyphen ("UTF8") do not matter.
std::string_view EncodingName(TextEncoding encoding);
std::optional<TextEncoding> EncodingOfName(std::string_view name);

// Looks at a text piece by piece and tells which encoding it is in: code
// page 437 as soon as a byte belongs to no valid UTF-8 character (or the
// text ends inside one); UTF-8 when there is a character beyond ASCII and
// all is valid. Plain ASCII is told by its first line end: CR LF is code
// page 437, a lone LF UTF-8; without any, nothing tells.
class EncodingSniffer {
 public:
  void Feed(std::string_view bytes);
  std::optional<TextEncoding> Result() const;

 private:
  bool invalid_ = false;
  bool beyondAscii_ = false;
  std::optional<TextEncoding> firstLineEnd_;
  bool lastWasCr_ = false;
  std::string carry_;  // the start of a character cut by the end of a piece
};

std::optional<TextEncoding> EncodingOfText(std::string_view bytes);
// The encoding of an existing regular file (read whole, piece by piece);
// nothing when it is missing, cannot be read, is empty or tells nothing.
std::optional<TextEncoding> EncodingOfFile(TextView dosName);

}  // namespace vlx
