// Text files as the program reads and writes them: code-page-437 bytes,
// lines read up to LF or CR LF, lines written with CR LF. File names are
// DOS-style names that work on Unix: "\" and "/" both separate folders, a
// leading drive letter ("C:") is dropped, and a name that does not exist
// as written is looked up letter case ignored, folder by folder. A name
// marked as a system path (see base/file_names.h) is taken without a code
// page.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_io.h"
#include "base/text_types.h"

namespace vlx {

// The characters of a line that the program looks at; longer lines are
// copied whole but analysed by these.
inline constexpr size_t kLineLimit = 255;

// The Unix path that a DOS-style name stands for. Names that exist in
// another letter case resolve to the existing file; a name that matches
// nothing keeps its spelling (so a new file is created as written).
std::string ResolveFileName(TextView dosName);

// True when the name resolves to a regular file that can be opened for
// reading. A directory is not a file.
bool FileExists(TextView dosName);

// What the name resolves to, a link followed: nothing (a dangling link
// too), a regular file, or something else (a folder, a pipe, a device).
enum class FileKind { None, Regular, Other };
FileKind KindOfFile(TextView dosName);

bool EraseFile(TextView dosName);

// True when both names stand for the same path or the same existing file.
bool SameFile(TextView dosNameA, TextView dosNameB);
// Opens the path only when it is a regular file (a new one when flags
// hold O_CREAT); -1 for anything else. Never waits on a pipe or a device.
int OpenRegularFile(const std::string& path, int flags, unsigned mode);

// How WriteAll ended.
enum class WriteEnd { Written, Failed, TimedOut };
// What WriteAll does when a non-blocking descriptor is full (EAGAIN):
// fail at once, or wait for room as long as it takes; a positive number
// waits that many milliseconds for room each time, then gives up.
inline constexpr int kWriteNoWait = 0;
inline constexpr int kWriteWaitAlways = -1;

// Writes every byte to the descriptor; a write cut short by a signal is
// taken up again. Uses nothing but write() and poll(), so a signal handler
// may call it.
WriteEnd WriteAll(int fd, std::string_view bytes, int waitMilliseconds = kWriteNoWait);

// What was read of a file: which file it was, how many bytes were read and
// a hash of them, so that a later rewrite can tell whether the file has
// changed since or only grown.
struct ReadRecord {
  bool Valid = false;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t BytesRead = 0;
  uint64_t Hash = 0;
};

// The hash of the bytes of a read record, continued piece by piece: the
// bytes taken eight at a time as the little-endian digits of a number in
// base kReadHashBase, modulo 2^64, then the digits of an incomplete last
// word and the count of the bytes. Any split of the bytes into pieces gives
// the same hash, so a file read in blocks of any size hashes alike; a
// change confined to one word of eight bytes always changes it.
inline constexpr uint64_t kReadHashStart = 14695981039346656037ull;
inline constexpr uint64_t kReadHashBase = 1099511628211ull;
class ReadHash {
 public:
  void Add(const char* bytes, size_t count);
  uint64_t Value() const;

 private:
  uint64_t sum_ = kReadHashStart;  // of the complete words
  uint64_t pending_ = 0;           // the bytes of the incomplete word, in its low bytes
  uint64_t count_ = 0;             // of all bytes added
};

class TextFileWriter;

class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens for reading; false when the name is missing, unreadable or not a
  // regular file (a folder, a pipe or a device). Opening never waits.
  bool Open(TextView dosName);
  bool IsOpen() const { return fd_.IsOpen(); }
  // True when no further line can be read. The rest of a cut line is
  // passed over.
  bool AtEnd();
  // Reads the next line without its line end: at most the first `limit`
  // bytes of it. The rest of a longer line stays in the file until
  // FinishLine() copies it or the next read passes over it, so memory never
  // grows with the length of a line. False at the end; a file without a
  // final line end still yields its last line.
  bool ReadLine(std::string& line, size_t limit = kLineLimit);
  // A line of a file in code page 437.
  bool ReadLine(Text& line, size_t limit = kLineLimit) {
    std::string bytes;
    const bool read = ReadLine(bytes, limit);
    line = Text::OfBytes(std::move(bytes));
    return read;
  }
  // The same without a copy: the line stays where it was read and is valid
  // until the next ReadLine(), FinishLine(), AtEnd() or Close(). Inline for
  // the usual case, a line that ends inside the buffer.
  bool ReadLine(std::string_view& line, size_t limit = kLineLimit) {
    const char* lf = restPending_ ? nullptr : LineEndInBuffer(limit);
    if (lf == nullptr) return ReadAnyLine(line, limit);
    TakeLine(line, lf);
    return true;
  }
  // Completes the copy of the line just read: writes the part beyond the
  // limit (unless keepRest is false) and the line end CR LF, the latter
  // only when the line had one, so that a copy ends as its original.
  bool FinishLine(TextFileWriter& out, bool keepRest = true);  // inline, below
  // False when a read error happened (as opposed to the normal end).
  bool Failed() const { return failed_; }

  // Which file was read and what of it so far.
  const ReadRecord& Record() const { return record_; }
  // The size of the file when it was opened.
  uint64_t OpenedSize() const { return openedSize_; }
  void Close();

 private:
  // Fills the buffer anew; false at the end of the file or on an error.
  bool Refill();
  // ReadLine() for every case: a line cut by the limit, one that goes on in
  // the next buffer, the end of the file.
  bool ReadAnyLine(std::string_view& line, size_t limit);
  // FinishLine() for every case.
  bool FinishAnyLine(TextFileWriter& out, bool keepRest);
  // The LF that ends the next line, when it lies in the buffer within the
  // limit; null otherwise.
  const char* LineEndInBuffer(size_t limit) const {
    if (next_ >= filled_) return nullptr;
    return static_cast<const char*>(std::memchr(buffer_.get() + next_, '\n', std::min(filled_ - next_, limit + 1)));
  }
  // The next line, up to the LF that ends it, as read.
  void TakeLine(std::string_view& line, const char* lf) {
    const char* start = buffer_.get() + next_;
    line = std::string_view(start, static_cast<size_t>(lf - start));
    next_ += line.size() + 1;
    lineEnded_ = true;
    trailingCr_ = false;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  // Hands the rest of the current line to the sink piece by piece (without
  // its line end) and notes whether it had one.
  template <typename Sink>
  void ConsumeRest(Sink&& sink);

  static constexpr size_t kBufferSize = 65536;

  Descriptor fd_;
  bool failed_ = false;
  bool restPending_ = false;
  bool lineEnded_ = true;           // the line just read ended with a line end
  bool trailingCr_ = false;         // it ended the file with a CR but no LF
  std::unique_ptr<char[]> buffer_;  // kBufferSize bytes, taken at the first read
  size_t filled_ = 0;               // bytes of the buffer that hold the file
  std::string assembled_;           // a line read across the end of the buffer
  size_t next_ = 0;                 // first unread byte of the buffer
  ReadRecord record_;
  uint64_t openedSize_ = 0;
  ReadHash hash_;  // of the bytes read so far
};

class TextFileWriter {
 public:
  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Creates the file empty (or empties it). Only a regular file (or a new
  // one) is opened; opening never waits.
  bool Create(TextView dosName);
  // Opens for appending, creating it when it does not exist; a last line
  // without a line end is ended first.
  bool Append(TextView dosName);
  // Takes over a descriptor open for writing.
  bool Adopt(int fd);
  bool IsOpen() const { return fd_.IsOpen(); }
  // Writes the bytes followed by CR LF.
  bool WriteLine(std::string_view line);
  bool WriteLine(TextView line) { return WriteLine(line.Bytes()); }
  // Writes the bytes as they are. Inline for the usual case: bytes that
  // fit into what is left of the buffer.
  bool Write(TextView text) { return Write(text.Bytes()); }
  bool Write(std::string_view bytes) {
    if (!fd_.IsOpen() || bytes.empty() || bytes.size() > kBufferSize - pending_) return WriteBeyondBuffer(bytes);
    std::memcpy(buffer_.get() + pending_, bytes.data(), bytes.size());
    pending_ += bytes.size();
    NoteLastByte(bytes.back());
    return !failed_;
  }
  // Ends a last line that has no line end yet (CR LF); nothing otherwise.
  bool EndOpenLine();
  // Writes the buffered bytes to the file.
  bool Flush();
  // Closes the file; false when any write or the close itself failed, so
  // that a caller never takes a partly written file for a complete one.
  bool Close();
  bool Failed() const { return failed_; }

 private:
  // Bytes gathered before they go to the file in one write.
  static constexpr size_t kBufferSize = 65536;

  bool OpenMode(TextView dosName, bool append);
  // Takes the descriptor as the file to write, with an empty buffer.
  void Take(Descriptor fd);
  // Write() where the buffer cannot simply take the bytes.
  bool WriteBeyondBuffer(std::string_view bytes);
  // Writes what is gathered to the file; false (and Failed()) when that
  // fails.
  bool WritePending();
  void NoteLastByte(char last) {
    lineOpen_ = last != '\n';
    crWritten_ = last == '\r';
  }
  Descriptor fd_;
  std::unique_ptr<char[]> buffer_;  // kBufferSize bytes while a file is open
  size_t pending_ = 0;              // bytes of the buffer not yet in the file
  bool failed_ = false;
  bool lineOpen_ = false;   // the last byte written was no LF
  bool crWritten_ = false;  // it was a CR
};

inline bool TextFileReader::FinishLine(TextFileWriter& out, bool keepRest) {
  // Inline for the usual case: a line read whole, with its line end.
  if (!restPending_ && !trailingCr_ && lineEnded_) return out.Write("\r\n");
  return FinishAnyLine(out, keepRest);
}

}  // namespace vlx
