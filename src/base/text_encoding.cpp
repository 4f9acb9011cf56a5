/*
 * Tells UTF-8 from code page 437 by passing a text through an EncodingSniffer and asking for its
 * verdict at the end. Pieces may be cut anywhere, because a split character or CR LF is remembered
 * between calls to Feed. Result is meant for after the last piece: a character still waiting for
 * its other bytes counts as code page 437.
 */
#include "base/text_encoding.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>

#include "base/file_io.h"
#include "base/text_file.h"
#include "base/utf8.h"

namespace vlx {

std::string_view EncodingName(TextEncoding encoding) { return encoding == TextEncoding::Cp437 ? "cp437" : "utf-8"; }

std::optional<TextEncoding> EncodingOfName(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    // The cast matters: tolower is undefined for negative char values other than EOF.
    if (c != '-' && c != '_') folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (folded == "utf8") return TextEncoding::Utf8;
  if (folded == "cp437" || folded == "ibm437") return TextEncoding::Cp437;
  return std::nullopt;
}

void EncodingSniffer::Feed(std::string_view piece) {
  if (invalid_ || piece.empty()) return;
  // A character cut by the end of the last piece is completed by this one.
  std::string joined;
  std::string_view in = piece;
  if (!carry_.empty()) {
    // The joined copy owns the bytes that in views from here on, so carry_ can be cleared and
    // filled again below.
    joined = carry_ + std::string(piece);
    in = joined;
    carry_.clear();
  }
  size_t i = 0;
  while (i < in.size()) {
    const uint8_t byte = static_cast<uint8_t>(in[i]);
    if (byte < 0x80) {
      // Just the first LF is judged; lastWasCr_ outlives the call, so a CR that ended the previous
      // piece still counts.
      if (byte == '\n' && !firstLineEnd_) firstLineEnd_ = lastWasCr_ ? TextEncoding::Cp437 : TextEncoding::Utf8;
      lastWasCr_ = byte == '\r';
      ++i;
      continue;
    }
    lastWasCr_ = false;
    const Utf8Char c = DecodeUtf8(in, i);
    if (c.Status == Utf8Status::Invalid) {
      invalid_ = true;
      return;
    }
    if (c.Status == Utf8Status::Incomplete) {
      carry_ = in.substr(i);
      return;
    }
    beyondAscii_ = true;
    i += c.Length;
  }
}

std::optional<TextEncoding> EncodingSniffer::Result() const {
  if (invalid_ || !carry_.empty()) return TextEncoding::Cp437;
  if (beyondAscii_) return TextEncoding::Utf8;
  return firstLineEnd_;
}

std::optional<TextEncoding> EncodingOfText(std::string_view bytes) {
  EncodingSniffer sniffer;
  sniffer.Feed(bytes);
  return sniffer.Result();
}

std::optional<TextEncoding> EncodingOfFile(TextView dosName) {
  const std::string path = ResolveFileName(dosName);
  if (path.empty()) return std::nullopt;
  const Descriptor file(OpenRegularFile(path, O_RDONLY, 0));
  if (!file.IsOpen()) return std::nullopt;
  EncodingSniffer sniffer;
  // One block is reused for the whole file, which works because Feed copies the bytes it has to
  // keep.
  std::string buffer(size_t{64} * 1024, '\0');
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sniffer.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
  return sniffer.Result();
}

}  // namespace vlx
