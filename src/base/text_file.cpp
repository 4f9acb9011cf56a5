#include "base/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "base/file_names.h"
#include "base/rewrite_journal.h"

namespace vlx {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Finds an entry of the folder whose name equals the wanted one with letter
// case ignored; empty when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& wanted) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

namespace {

std::string ResolveBytes(std::string_view bytes) {
  std::string name(bytes);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    name.erase(0, 2);
  }
  if (name.empty() || Exists(name)) return name;

  // Component by component: keep what exists, otherwise look for the same
  // name in another letter case.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const size_t end = slash == std::string::npos ? name.size() : slash;
    parts.push_back(name.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string path;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (i > 0) path += '/';
    if (part.empty() || part == "." || part == "..") {
      path += part;
      continue;
    }
    const std::string candidate = path + part;
    if (!Exists(candidate)) {
      const std::string folder = path.empty() ? std::string(".") : path;
      const std::string match = FindIgnoringCase(folder, part);
      if (!match.empty()) {
        path += match;
        continue;
      }
    }
    path += part;
  }
  return path;
}

}  // namespace

std::string ResolveFileName(TextView dosName) {
  // A name given as the system's bytes (from the command line) is taken
  // as it is, without a code page.
  if (IsSystemPathName(dosName)) return ResolveBytes(SystemPathBytes(dosName));
  // Names inside the program are code page 437; file names on disk are
  // UTF-8. A name with umlauts is looked for as UTF-8 first, then as the
  // bytes it holds.
  bool wide = false;
  for (char c : dosName) wide |= static_cast<uint8_t>(c) >= 0x80;
  if (wide) {
    const std::string resolved = ResolveBytes(SystemBytesOfCp437(dosName));
    const std::string raw = ResolveBytes(dosName.Bytes());
    return Exists(resolved) || !Exists(raw) ? resolved : raw;
  }
  return ResolveBytes(dosName.Bytes());
}

bool FileExists(TextView dosName) {
  const std::string path = ResolveFileName(dosName);
  struct stat st {};
  // Only plain files count: a folder, a pipe or a device is no file to read.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

FileKind KindOfFile(TextView dosName) {
  const std::string path = ResolveFileName(dosName);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileKind::None;
  return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

bool SameFile(TextView dosNameA, TextView dosNameB) {
  const std::string a = ResolveFileName(dosNameA);
  const std::string b = ResolveFileName(dosNameB);
  if (a == b) return true;
  struct stat infoA {};
  struct stat infoB {};
  if (::stat(a.c_str(), &infoA) != 0 || ::stat(b.c_str(), &infoB) != 0) return false;
  return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool EraseFile(TextView dosName) {
  const std::string path = ResolveFileName(dosName);
  return ::unlink(path.c_str()) == 0;
}

namespace {

// The powers of the hash base from 0 to 4.
struct ReadHashPowers {
  uint64_t Of[5] = {};
  constexpr ReadHashPowers() {
    Of[0] = 1;
    for (int i = 1; i <= 4; ++i) Of[i] = Of[i - 1] * kReadHashBase;
  }
};
constexpr ReadHashPowers kPowers;

constexpr size_t kWordBytes = sizeof(uint64_t);

// Eight bytes as a word, the first byte the lowest.
uint64_t WordAt(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

uint64_t ByteAt(const char* bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

}  // namespace

void ReadHash::Add(const char* bytes, size_t count) {
  const uint64_t* p = kPowers.Of;
  size_t i = 0;
  // A word begun by the pieces before is completed first.
  for (; count_ % kWordBytes != 0 && i < count; ++i) {
    pending_ |= ByteAt(bytes, i) << (8 * (count_ % kWordBytes));
    if (++count_ % kWordBytes == 0) {
      sum_ = sum_ * p[1] + pending_;
      pending_ = 0;
    }
  }
  const size_t whole = i;  // the words of this piece begin here
  // Four words at once: their products with the powers do not wait for one
  // another as single steps would. Word by word, the hash took about 4%
  // of the time of reading the fullest log instead of 2%
  // (BM_ReadUsageLogFullestWithoutCopy).
  for (; i + 4 * kWordBytes <= count; i += 4 * kWordBytes) {
    const char* w = bytes + i;
    sum_ = sum_ * p[4] + (WordAt(w) * p[3] + WordAt(w + 8) * p[2] + WordAt(w + 16) * p[1] + WordAt(w + 24));
  }
  for (; i + kWordBytes <= count; i += kWordBytes) sum_ = sum_ * p[1] + WordAt(bytes + i);
  for (; i < count; ++i) pending_ |= ByteAt(bytes, i) << (8 * ((i - whole) % kWordBytes));
  count_ += count - whole;
}

uint64_t ReadHash::Value() const { return (sum_ * kReadHashBase + pending_) * kReadHashBase + count_; }

int OpenRegularFile(const std::string& path, int flags, unsigned mode) {
  // O_NONBLOCK: a pipe without a writer or a device must not hold the
  // program; whatever is no regular file is closed again at once.
  Descriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode)));
  if (!fd.IsOpen()) return -1;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    fd.Reset();
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd.Release();
}

WriteEnd WriteAll(int fd, std::string_view bytes, int waitMilliseconds) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN && waitMilliseconds != kWriteNoWait) {
      pollfd room{fd, POLLOUT, 0};
      if (waitMilliseconds < 0) {
        // Waits in slices, so that a lost wake-up costs a moment at most.
        ::poll(&room, 1, 100);
        continue;
      }
      if (::poll(&room, 1, waitMilliseconds) > 0) continue;
      return WriteEnd::TimedOut;
    }
    if (w <= 0) return WriteEnd::Failed;
    done += static_cast<size_t>(w);
  }
  return WriteEnd::Written;
}

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(TextView dosName) {
  Close();
  failed_ = false;
  const std::string path = ResolveFileName(dosName);
  if (path.empty()) return false;
  // A rewrite that a crash interrupted is completed before anything is
  // read; a file still torn is not read at all.
  if (!ReadableAfter(RecoverInterruptedRewrite(path))) return false;
  fd_.Reset(OpenRegularFile(path, O_RDONLY, 0));
  if (!fd_.IsOpen()) return false;
  struct stat st {};
  ::fstat(fd_.get(), &st);
  openedSize_ = static_cast<uint64_t>(st.st_size);
  hash_ = ReadHash{};
  record_ = ReadRecord{true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), 0, hash_.Value()};
  return true;
}

bool TextFileReader::Refill() {
  filled_ = 0;
  next_ = 0;
  if (!fd_.IsOpen()) return false;
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  ssize_t n;
  do {
    n = ::read(fd_.get(), buffer_.get(), kBufferSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    failed_ = true;
    n = 0;
  }
  filled_ = static_cast<size_t>(n);
  record_.BytesRead += static_cast<uint64_t>(n);
  hash_.Add(buffer_.get(), filled_);
  record_.Hash = hash_.Value();
  return n > 0;
}

bool TextFileReader::AtEnd() {
  if (restPending_) ConsumeRest([](std::string_view) {});
  return next_ >= filled_ && !Refill();
}

template <typename Sink>
void TextFileReader::ConsumeRest(Sink&& sink) {
  restPending_ = false;
  // A CR at the end of one buffer may turn out to be part of CR LF.
  bool heldCr = false;
  for (;;) {
    if (next_ >= filled_ && !Refill()) {
      // A CR at the very end may be the start of a line end still being
      // written: the copy keeps it.
      if (heldCr) sink("\r");
      lineEnded_ = false;
      return;
    }
    const char* start = buffer_.get() + next_;
    const size_t left = filled_ - next_;
    const auto* found = static_cast<const char*>(std::memchr(start, '\n', left));
    size_t length = found != nullptr ? static_cast<size_t>(found - start) : left;
    next_ += found != nullptr ? length + 1 : length;
    if (heldCr && !(found != nullptr && length == 0)) sink("\r");
    heldCr = length > 0 && start[length - 1] == '\r';
    if (heldCr) --length;
    sink(std::string_view(start, length));
    if (found != nullptr) {
      lineEnded_ = true;
      return;
    }
  }
}

bool TextFileReader::ReadAnyLine(std::string_view& line, size_t limit) {
  line = {};
  if (restPending_) ConsumeRest([](std::string_view) {});
  if (next_ >= filled_ && !Refill()) return false;
  // A line that lies in the buffer as a whole is handed out where it
  // stands; one that goes on in the next buffer is put together.
  assembled_.clear();
  bool assembling = false;
  for (;;) {
    const char* start = buffer_.get() + next_;
    const size_t left = filled_ - next_;
    const size_t room = limit - assembled_.size();
    const auto* found = static_cast<const char*>(std::memchr(start, '\n', std::min(left, room + 1)));
    // The limit is reached inside this buffer when the line goes on beyond
    // it (the search has seen the byte after the limit: no LF).
    const bool cut = found == nullptr && left > room;
    const size_t taken = found != nullptr ? static_cast<size_t>(found - start) : cut ? room : left;
    next_ += found != nullptr ? taken + 1 : taken;
    const std::string_view piece(start, taken);
    if (found != nullptr || cut) {
      lineEnded_ = found != nullptr;
      restPending_ = cut;
      line = assembling ? std::string_view(assembled_.append(piece)) : piece;
      break;
    }
    assembled_.append(piece);
    assembling = true;
    if (!Refill()) {
      lineEnded_ = false;
      line = assembled_;
      break;
    }
  }
  trailingCr_ = false;
  if (!line.empty() && line.back() == '\r' && !restPending_) {
    line.remove_suffix(1);
    trailingCr_ = !lineEnded_;
  }
  return true;
}

bool TextFileReader::ReadLine(std::string& line, size_t limit) {
  std::string_view view;
  const bool read = ReadLine(view, limit);
  line.assign(view);
  return read;
}

bool TextFileReader::FinishAnyLine(TextFileWriter& out, bool keepRest) {
  bool ok = true;
  if (restPending_) {
    ConsumeRest([&](std::string_view piece) {
      if (keepRest && !piece.empty()) ok = out.Write(piece) && ok;
    });
  }
  if (trailingCr_) ok = out.Write("\r") && ok;
  trailingCr_ = false;
  if (lineEnded_) ok = out.Write("\r\n") && ok;
  return ok;
}

void TextFileReader::Close() {
  fd_.Reset();
  filled_ = 0;
  next_ = 0;
  restPending_ = false;
  trailingCr_ = false;
  lineEnded_ = true;
}

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Adopt(int fd) {
  Close();
  failed_ = false;
  lineOpen_ = false;
  crWritten_ = false;
  Descriptor owned(fd);
  // Only a descriptor open for writing can take the contents.
  const int flags = owned.IsOpen() ? ::fcntl(owned.get(), F_GETFL) : -1;
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return false;
  Take(std::move(owned));
  return true;
}

void TextFileWriter::Take(Descriptor fd) {
  fd_ = std::move(fd);
  pending_ = 0;
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
}

bool TextFileWriter::OpenMode(TextView dosName, bool append) {
  Close();
  failed_ = false;
  const std::string path = ResolveFileName(dosName);
  if (path.empty()) return false;
  Descriptor fd(OpenRegularFile(path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), 0666));
  if (!fd.IsOpen()) return false;
  if (!append && ::ftruncate(fd.get(), 0) != 0) return false;
  lineOpen_ = false;
  crWritten_ = false;
  if (append) {
    // A file whose last line has no line end (as some editors leave it)
    // gets one before the first appended line.
    const Descriptor reading(OpenRegularFile(path, O_RDONLY, 0));
    if (reading.IsOpen()) {
      char last = '\n';
      const off_t size = ::lseek(reading.get(), 0, SEEK_END);
      lineOpen_ = size > 0 && ::pread(reading.get(), &last, 1, size - 1) == 1 && last != '\n';
      crWritten_ = lineOpen_ && last == '\r';
    }
  }
  Take(std::move(fd));
  if (append) EndOpenLine();
  return true;
}

bool TextFileWriter::Create(TextView dosName) { return OpenMode(dosName, false); }

bool TextFileWriter::Append(TextView dosName) { return OpenMode(dosName, true); }

bool TextFileWriter::WritePending() {
  if (pending_ > 0 && !failed_ && WriteAll(fd_.get(), std::string_view(buffer_.get(), pending_)) != WriteEnd::Written) {
    failed_ = true;
  }
  pending_ = 0;
  return !failed_;
}

bool TextFileWriter::WriteBeyondBuffer(std::string_view bytes) {
  if (!fd_.IsOpen()) return false;
  if (bytes.empty()) return !failed_;
  WritePending();
  if (bytes.size() < kBufferSize) {
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    pending_ = bytes.size();
  } else if (!failed_ && WriteAll(fd_.get(), bytes) != WriteEnd::Written) {
    // As many bytes as the buffer holds go to the file at once.
    failed_ = true;
  }
  NoteLastByte(bytes.back());
  return !failed_;
}

bool TextFileWriter::WriteLine(std::string_view line) {
  Write(line);
  return Write("\r\n");
}

bool TextFileWriter::EndOpenLine() {
  // A line that ends in a CR already gets just the LF of its CR LF.
  if (!lineOpen_) return !failed_;
  return Write(crWritten_ ? "\n" : "\r\n");
}

bool TextFileWriter::Flush() {
  if (fd_.IsOpen()) WritePending();
  return !failed_;
}

bool TextFileWriter::Close() {
  if (!fd_.IsOpen()) return !failed_;
  WritePending();
  // The owner closes without a word; here the close itself is a last write
  // that may fail, so it is made and checked by hand.
  if (::close(fd_.Release()) != 0) failed_ = true;
  return !failed_;
}

}  // namespace vlx
