// Text files as the program reads and writes them: code-page-437 bytes,
// lines read up to LF or CR LF, lines written with CR LF. File names are
// DOS-style names that work on Unix: "\" and "/" both separate folders, a
// leading drive letter ("C:") is dropped, and a name that does not exist
// as written is looked up letter case ignored, folder by folder.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vlx {

// The Unix path that a DOS-style name stands for. Names that exist in
// another letter case resolve to the existing file; a name that matches
// nothing keeps its spelling (so a new file is created as written).
std::string ResolveFileName(std::string_view dosName);

// True when the name resolves to a regular file that can be opened for
// reading. A directory is not a file.
bool FileExists(std::string_view dosName);

bool EraseFile(std::string_view dosName);

// True when both names stand for the same path or the same existing file.
bool SameFile(std::string_view dosNameA, std::string_view dosNameB);
bool RenameFile(std::string_view fromDosName, std::string_view toDosName);

// Copies a file's bytes to a new file (or over an existing one); on any
// error the partial copy is removed and false returned.
bool CopyFileTo(std::string_view fromDosName, std::string_view toDosName);

// Replaces the file by a copy of another: the copy is written to a
// temporary file beside the target, which takes the target's permissions
// and is renamed over it only when completely written. On any error the
// target stays as it was and false is returned.
bool ReplaceFileWithCopy(std::string_view targetDosName, std::string_view sourceDosName);

// Writes the lines (each ended by CR LF) as the new contents of the file,
// through a temporary file beside it renamed over it when complete; a new
// file is created. False, with the file unchanged, on any error.
bool WriteLinesReplacing(std::string_view targetDosName, const std::vector<std::string>& lines);

class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens for reading; false when the name is missing, unreadable or a
  // directory.
  bool Open(std::string_view dosName);
  bool IsOpen() const { return file_ != nullptr; }
  // True when no further line can be read.
  bool AtEnd();
  // Reads the next line whole, without its line end; false at the end.
  // A file without a final line end still yields its last line.
  bool ReadLine(std::string& line);
  // False when a read error happened (as opposed to the normal end).
  bool Failed() const { return failed_; }
  void Close();

 private:
  // Fills the buffer; false at the end of the file or on an error.
  bool Refill();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::string buffer_;
  size_t next_ = 0;  // first unread byte of the buffer
};

class TextFileWriter {
 public:
  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Creates the file empty (or empties it).
  bool Create(std::string_view dosName);
  // Opens for appending, creating it when it does not exist; a last line
  // without a line end is ended first.
  bool Append(std::string_view dosName);
  bool IsOpen() const { return file_ != nullptr; }
  // Writes the bytes followed by CR LF.
  bool WriteLine(std::string_view line);
  // Writes the bytes as they are.
  bool Write(std::string_view bytes);
  // Closes the file; false when any write or the close itself failed, so
  // that a caller never takes a partly written file for a complete one.
  bool Close();
  bool Failed() const { return failed_; }

 private:
  bool OpenMode(std::string_view dosName, const char* mode);
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace vlx
