#include "base/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/cp437.h"
#include "support/test_support.h"

namespace vlx {
namespace {

std::vector<std::string> ReadAll(const std::string& name) {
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
  EXPECT_EQ(ReadAll("a.txt"), (std::vector<std::string>{"eins", "zwei", "DREI"}));
  test::WriteFile("b.txt", "x\r\n\r\n");
  EXPECT_EQ(ReadAll("b.txt"), (std::vector<std::string>{"x", ""}));
  test::WriteFile("c.txt", "");
  EXPECT_TRUE(ReadAll("c.txt").empty());
  const std::string binary("a\0b\x1b[2J\xff", 8);
  test::WriteFile("d.txt", binary + "\n" + std::string(100000, 'L'));
  const auto lines = ReadAll("d.txt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], binary);
  EXPECT_EQ(lines[1].size(), 100000u);
}

TEST(TextFileTest, DosNamesResolveOnUnix) {
  test::TempFolder folder;
  std::filesystem::create_directories("Tools/Vt");
  test::WriteFile("Tools/Vt/Vl.Use", "log\n");
  EXPECT_EQ(ResolveFileName("TOOLS\\VT\\VL.USE"), "Tools/Vt/Vl.Use");
  EXPECT_EQ(ResolveFileName("C:tools/vt/vl.use"), "Tools/Vt/Vl.Use");
  EXPECT_TRUE(FileExists("tools\\VT\\vl.use"));
  EXPECT_EQ(ReadAll("TOOLS\\VT\\VL.USE"), std::vector<std::string>{"log"});
  // A new file is created with the name as written, in the existing folder.
  EXPECT_EQ(ResolveFileName("TOOLS\\VT\\NEU.DAT"), "Tools/Vt/NEU.DAT");
  EXPECT_EQ(ResolveFileName(folder.Path() + "/TOOLS/VT/VL.USE"), folder.Path() + "/Tools/Vt/Vl.Use");
  // A folder is no file.
  EXPECT_FALSE(FileExists("TOOLS"));
  TextFileReader reader;
  EXPECT_FALSE(reader.Open("TOOLS"));
  EXPECT_FALSE(reader.Open("FEHLT.TXT"));
  EXPECT_FALSE(reader.Open(""));
}

TEST(TextFileTest, WriterEndsLinesWithCrLfAndReportsFailures) {
  test::TempFolder folder;
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("OUT.TXT"));
  writer.WriteLine("eins");
  writer.Write("zwei");
  EXPECT_TRUE(writer.Close());
  // Appending ends a last line that has no line end first.
  ASSERT_TRUE(writer.Append("OUT.TXT"));
  writer.WriteLine("drei");
  EXPECT_TRUE(writer.Close());
  ASSERT_TRUE(writer.Append("OUT.TXT"));
  writer.WriteLine("vier");
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(test::ReadFile("OUT.TXT"), "eins\r\nzwei\r\ndrei\r\nvier\r\n");

  EXPECT_FALSE(writer.Create("no/such/folder/x.txt"));
  ASSERT_TRUE(writer.Create("/dev/full"));
  writer.WriteLine(std::string(70000, 'x'));
  EXPECT_FALSE(writer.Close()) << "a full disk must not pass for a complete file";
}

TEST(TextFileTest, UmlautNamesAndThingsThatAreNoFiles) {
  test::TempFolder folder;
  test::WriteFile("Gebühren.use", "x\n");  // a UTF-8 name on disk
  EXPECT_TRUE(FileExists(Cp437("GEBüHREN.USE")));
  EXPECT_EQ(ReadAll(Cp437("Gebühren.use")), std::vector<std::string>{"x"});
  ASSERT_EQ(::mkfifo("PIPE.CFG", 0600), 0);
  EXPECT_FALSE(FileExists("PIPE.CFG"));
  TextFileReader reader;
  EXPECT_FALSE(reader.Open("PIPE.CFG")) << "a pipe would block the program";
}

TEST(TextFileTest, ReplaceFileWithCopyKeepsPermissionsAndFailsSafely) {
  test::TempFolder folder;
  test::WriteFile("LOG.USE", "alt\r\n");
  ASSERT_EQ(::chmod("LOG.USE", 0640), 0);
  test::WriteFile("NEU.TXT", "neu\r\nzwei\r\n");
  EXPECT_TRUE(ReplaceFileWithCopy("log.use", "NEU.TXT"));
  EXPECT_EQ(test::ReadFile("LOG.USE"), "neu\r\nzwei\r\n");
  struct stat st{};
  ASSERT_EQ(::stat("LOG.USE", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_FALSE(ReplaceFileWithCopy("LOG.USE", "FEHLT.TXT"));
  EXPECT_EQ(test::ReadFile("LOG.USE"), "neu\r\nzwei\r\n");
  EXPECT_FALSE(ReplaceFileWithCopy("FEHLT.USE", "NEU.TXT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2)
      << "no temporary file is left behind";
}

TEST(TextFileTest, EraseAndRename) {
  test::TempFolder folder;
  test::WriteFile("A.TXT", "a");
  EXPECT_TRUE(RenameFile("a.txt", "B.TXT"));
  EXPECT_FALSE(FileExists("A.TXT"));
  EXPECT_EQ(test::ReadFile("B.TXT"), "a");
  EXPECT_TRUE(EraseFile("b.txt"));
  EXPECT_FALSE(EraseFile("B.TXT"));
}

}  // namespace
}  // namespace vlx
