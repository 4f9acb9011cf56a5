#include "base/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/cp437.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

std::vector<std::string> ReadAll(TextView name) {
  TextFileReader reader;
  EXPECT_TRUE(reader.Open(name));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileTest, LineEndsOfEveryKind) {
  test::TempFolder folder;
  test::WriteFile("a.txt", "eins\r\nzwei\nDREI");
  EXPECT_EQ(ReadAll("a.txt"_cp), (std::vector<std::string>{"eins", "zwei", "DREI"}));
  test::WriteFile("b.txt", "x\r\n\r\n");
  EXPECT_EQ(ReadAll("b.txt"_cp), (std::vector<std::string>{"x", ""}));
  test::WriteFile("c.txt", "");
  EXPECT_TRUE(ReadAll("c.txt"_cp).empty());
  const std::string binary("a\0b\x1b[2J\xff", 8);
  test::WriteFile("d.txt", binary + "\n" + std::string(100000, 'L'));
  const auto lines = ReadAll("d.txt"_cp);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], binary);
  EXPECT_EQ(lines[1], std::string(kLineLimit, 'L')) << "a long line is read by its first characters";
}

// A copy made line by line through FinishLine is the original byte for
// byte but for LF turned into CR LF, whatever the line lengths, with memory
// for the first characters of a line only.
TEST(TextFileTest, LinesAreCopiedWholeWhateverTheirLength) {
  test::TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    std::string copy;
  } cases[] = {
      {"short lines", "a\r\nb\nc", "a\r\nb\r\nc"},
      {"empty", "", ""},
      {"CR at the end without LF", "a\r\nb\r", "a\r\nb\r"},
      {"line of exactly the limit", std::string(255, 'x') + "\r\ny\r\n", std::string(255, 'x') + "\r\ny\r\n"},
      {"limit and a CR", std::string(254, 'x') + "\r\n", std::string(254, 'x') + "\r\n"},
      {"one over", std::string(256, 'x') + "\n", std::string(256, 'x') + "\r\n"},
      {"CR inside", std::string(300, 'x') + "\ry\r\n", std::string(300, 'x') + "\ry\r\n"},
      {"long without end", std::string(200000, 'z'), std::string(200000, 'z')},
      {"CR LF across buffers", std::string(65535, 'q') + "\r\nw", std::string(65535, 'q') + "\r\nw"},
      {"lone CR at a buffer end", std::string(65535, 'q') + "\rw\n", std::string(65535, 'q') + "\rw\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile("in.txt", c.bytes);
    TextFileReader reader;
    ASSERT_TRUE(reader.Open("in.txt"_cp));
    TextFileWriter writer;
    ASSERT_TRUE(writer.Create("out.txt"_cp));
    std::string line;
    while (reader.ReadLine(line)) {
      EXPECT_LE(line.size(), kLineLimit);
      EXPECT_EQ(line.find('\n'), std::string::npos);
      writer.Write(line);
      reader.FinishLine(writer);
    }
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(test::ReadFile("out.txt"), c.copy);
    // What was read is recorded: every byte, and the hash of them all.
    EXPECT_EQ(reader.Record().BytesRead, c.bytes.size());
    ReadHash whole;
    whole.Add(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(reader.Record().Hash, whole.Value());
  }
}

// The hash of what was read is the same however the bytes come in pieces,
// and any change of a byte, or a byte more, changes it.
TEST(TextFileTest, ReadHashOfPieces) {
  std::string bytes;
  for (int i = 0; i < 203; ++i) bytes += static_cast<char>(i * 37 + 11);
  auto hashOf = [](std::string_view text, size_t piece) {
    ReadHash hash;
    for (size_t at = 0; at < text.size(); at += piece) hash.Add(text.data() + at, std::min(piece, text.size() - at));
    return hash.Value();
  };
  const uint64_t whole = hashOf(bytes, bytes.size());
  for (size_t piece : {1, 3, 7, 8, 9, 31, 32, 33, 100}) EXPECT_EQ(hashOf(bytes, piece), whole) << piece;
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_NE(hashOf(changed, 5), whole) << at;
  }
  EXPECT_NE(hashOf(bytes + '\0', 5), whole);
  EXPECT_NE(hashOf(bytes.substr(0, 200) + std::string(8, '\0'), 5), hashOf(bytes.substr(0, 200), 5));
}

// A line handed out where it was read, without a copy, is cut by the limit
// like any other, is put together where it lies across the end of the
// buffer, and stays valid while the copy of it is written.
TEST(TextFileTest, LinesReadWithoutACopy) {
  test::TempFolder folder;
  const std::string filler(65520, 'a');
  const std::string across = "across the end of the buffer";
  const std::string longLine(300, 'b');
  test::WriteFile("in.txt", "short\r\n" + filler + "\r\n" + across + "\r\n" + longLine + "\nlast");
  TextFileReader reader;
  ASSERT_TRUE(reader.Open("in.txt"_cp));
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("out.txt"_cp));
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) {
    lines.emplace_back(line);
    writer.Write(line);
    reader.FinishLine(writer);
  }
  EXPECT_TRUE(line.empty()) << "nothing is left to read";
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(lines, (std::vector<std::string>{"short", filler.substr(0, kLineLimit), across,
                                             longLine.substr(0, kLineLimit), "last"}));
  EXPECT_EQ(test::ReadFile("out.txt"), "short\r\n" + filler + "\r\n" + across + "\r\n" + longLine + "\r\nlast");
}

TEST(TextFileTest, DosNamesResolveOnUnix) {
  test::TempFolder folder;
  std::filesystem::create_directories("Tools/Vt");
  test::WriteFile("Tools/Vt/Vl.Use", "log\n");
  EXPECT_EQ(ResolveFileName("TOOLS\\VT\\VL.USE"_cp), "Tools/Vt/Vl.Use");
  EXPECT_EQ(ResolveFileName("C:tools/vt/vl.use"_cp), "Tools/Vt/Vl.Use");
  EXPECT_TRUE(FileExists("tools\\VT\\vl.use"_cp));
  EXPECT_EQ(ReadAll("TOOLS\\VT\\VL.USE"_cp), std::vector<std::string>{"log"});
  // A new file is created with the name as written, in the existing folder.
  EXPECT_EQ(ResolveFileName("TOOLS\\VT\\NEU.DAT"_cp), "Tools/Vt/NEU.DAT");
  EXPECT_EQ(ResolveFileName(test::TextOf(folder.Path() + "/TOOLS/VT/VL.USE")), folder.Path() + "/Tools/Vt/Vl.Use");
  // A folder is no file.
  EXPECT_FALSE(FileExists("TOOLS"_cp));
  TextFileReader reader;
  EXPECT_FALSE(reader.Open("TOOLS"_cp));
  EXPECT_FALSE(reader.Open("FEHLT.TXT"_cp));
  EXPECT_FALSE(reader.Open(""_cp));
}

TEST(TextFileTest, WriterEndsLinesWithCrLfAndReportsFailures) {
  test::TempFolder folder;
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("OUT.TXT"_cp));
  writer.WriteLine("eins");
  writer.Write("zwei");
  EXPECT_TRUE(writer.Close());
  // Appending ends a last line that has no line end first.
  ASSERT_TRUE(writer.Append("OUT.TXT"_cp));
  writer.WriteLine("drei");
  EXPECT_TRUE(writer.Close());
  ASSERT_TRUE(writer.Append("OUT.TXT"_cp));
  writer.WriteLine("vier");
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(test::ReadFile("OUT.TXT"), "eins\r\nzwei\r\ndrei\r\nvier\r\n");

  EXPECT_FALSE(writer.Create("no/such/folder/x.txt"_cp));
  // Only regular files are opened by name; a full disk is simulated by
  // handing the writer the device.
  EXPECT_FALSE(writer.Create("/dev/full"_cp));
  ASSERT_TRUE(writer.Adopt(::open("/dev/full", O_WRONLY)));
  writer.WriteLine(std::string(70000, 'x'));
  EXPECT_FALSE(writer.Close()) << "a full disk must not pass for a complete file";
}

TEST(TextFileTest, UmlautNamesAndThingsThatAreNoFiles) {
  test::TempFolder folder;
  test::WriteFile("Gebühren.use", "x\n");  // a UTF-8 name on disk
  EXPECT_TRUE(FileExists("GEBüHREN.USE"_cp));
  EXPECT_EQ(ReadAll("Gebühren.use"_cp), std::vector<std::string>{"x"});
  ASSERT_EQ(::mkfifo("PIPE.CFG", 0600), 0);
  EXPECT_FALSE(FileExists("PIPE.CFG"_cp));
  TextFileReader reader;
  EXPECT_FALSE(reader.Open("PIPE.CFG"_cp)) << "a pipe would block the program";
}

TEST(TextFileTest, Erase) {
  test::TempFolder folder;
  test::WriteFile("B.TXT", "a");
  EXPECT_TRUE(EraseFile("b.txt"_cp));
  EXPECT_FALSE(EraseFile("B.TXT"_cp));
}

}  // namespace
}  // namespace vlx
