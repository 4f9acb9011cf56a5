/*
 * Checks how a text is judged to be UTF-8, code page 437 or neither, when its bytes settle
 * nothing. One table drives two tests: the first hands over the whole text, the second feeds it to
 * a sniffer in three pieces and expects the same answer. The remaining tests cover names of
 * encodings and files longer than one read.
 */
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/test_support.h"

namespace vlx {
namespace {

constexpr std::optional<TextEncoding> kNothing = std::nullopt;

struct TextCase {
  const char* Name;
  std::string Bytes;
  std::optional<TextEncoding> Encoding;
};

// Bytes beyond ASCII outweigh line ends: valid UTF-8 with CR LF stays UTF-8, while one bad or
// cut-off sequence makes the text code page 437. In pure ASCII the first line end decides, so
// "alt\r\nneu\n" gives Cp437 and "alt\nneu\r\n" gives Utf8.
const TextCase kTextCases[] = {
    {"empty", "", kNothing},
    {"ASCII without a line end", "Bericht", kNothing},
    {"ASCII with CR LF", "alt\r\nneu\n", TextEncoding::Cp437},
    {"ASCII with LF", "alt\nneu\r\n", TextEncoding::Utf8},
    {"a lone CR is no line end", "a\rb", kNothing},
    {"code page 437 rules", "\r\nVeltrano\r\n\xCD\xCD\xCD\r\n", TextEncoding::Cp437},
    {"code page 437 umlaut in LF lines", "M\x81ller\n", TextEncoding::Cp437},
    {"UTF-8 rules", "\nVeltrano\n\xE2\x95\x90\xE2\x95\x90\n", TextEncoding::Utf8},
    {"UTF-8 with CR LF is still UTF-8", "M\xC3\xBCller\r\n", TextEncoding::Utf8},
    {"a UTF-8 character cut at the end", "gut \xE2\x95", TextEncoding::Cp437},
    {"an overlong form", "\xC0\xAF", TextEncoding::Cp437},
    {"valid, then one bad byte", "\xC3\xBC ok \xFF", TextEncoding::Cp437},
};

TEST(TextEncodingTest, TellsTheEncodingOfAText) {
  for (const TextCase& c : kTextCases) {
    EXPECT_EQ(EncodingOfText(c.Bytes), c.Encoding) << c.Name;
  }
}

// A file is read in pieces: a character cut between two pieces is neither
// taken for a fault nor missed, wherever the cut falls.
TEST(TextEncodingTest, PiecesGiveWhatTheWholeGives) {
  for (const TextCase& c : kTextCases) {
    for (size_t cut = 0; cut <= c.Bytes.size(); ++cut) {
      // Starting at cut lets pieces be empty, and an empty piece must change nothing. In the
      // "UTF-8 rules" text, cut 11 and second 12 spread the first three-byte character over all
      // three calls, as E2, 95 and 90.
      for (size_t second = cut; second <= c.Bytes.size(); ++second) {
        EncodingSniffer sniffer;
        sniffer.Feed(std::string_view(c.Bytes).substr(0, cut));
        sniffer.Feed(std::string_view(c.Bytes).substr(cut, second - cut));
        sniffer.Feed(std::string_view(c.Bytes).substr(second));
        EXPECT_EQ(sniffer.Result(), c.Encoding) << c.Name << " cut at " << cut << " and " << second;
      }
    }
  }
}

TEST(TextEncodingTest, NamesOfTheCommandLine) {
  struct Case {
    const char* Name;
    std::optional<TextEncoding> Encoding;
  };
  const Case cases[] = {
      {"utf-8", TextEncoding::Utf8},
      {"UTF8", TextEncoding::Utf8},
      {"cp437", TextEncoding::Cp437},
      {"CP437", TextEncoding::Cp437},
      {"ibm437", TextEncoding::Cp437},
      {"latin1", kNothing},
      {"", kNothing},
      {"utf-16", kNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodingOfName(c.Name), c.Encoding) << c.Name;
  for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp437}) {
    EXPECT_EQ(EncodingOfName(EncodingName(encoding)), encoding);
  }
}

TEST(TextEncodingTest, FilesAreReadWholeAndMissingOnesTellNothing) {
  test::TempFolder folder;
  EXPECT_EQ(EncodingOfFile("FEHLT.DAT"_cp), kNothing);
  test::WriteFile("LEER.DAT", "");
  EXPECT_EQ(EncodingOfFile("LEER.DAT"_cp), kNothing);
  // The only byte beyond ASCII stands far behind the first piece read.
  test::WriteFile("LANG.DAT", std::string(200000, 'x') + "\xCD");
  EXPECT_EQ(EncodingOfFile("lang.dat"_cp), TextEncoding::Cp437);
  // E2 is byte 65536 of the file, so a reader taking 64 KiB at a time finds the rest of the
  // character in its next piece.
  test::WriteFile("UTF.DAT", std::string(65535, 'x') + "\xE2\x95\x90\n");
  EXPECT_EQ(EncodingOfFile("UTF.DAT"_cp), TextEncoding::Utf8);
}

}  // namespace
}  // namespace vlx
