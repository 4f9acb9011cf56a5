#include "base/text_file.h"

#include "base/cp437.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vlx {
namespace {

bool Exists(const std::string& path) {
  struct stat st{};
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

std::string ResolveBytes(std::string_view dosName) {
  std::string name(dosName);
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

std::string ResolveFileName(std::string_view dosName) {
  // Names inside the program are code page 437; file names on disk are
  // UTF-8. A name with umlauts is looked for as UTF-8 first, then as the
  // bytes it holds.
  bool wide = false;
  for (char c : dosName) wide |= static_cast<uint8_t>(c) >= 0x80;
  if (wide) {
    std::string utf8;
    for (char c : dosName) {
      const auto b = static_cast<uint8_t>(c);
      if (b < 0x80) {
        utf8.push_back(c);
      } else {
        AppendUtf8(utf8, Cp437Glyph(b));
      }
    }
    const std::string resolved = ResolveBytes(utf8);
    const std::string raw = ResolveBytes(dosName);
    return Exists(resolved) || !Exists(raw) ? resolved : raw;
  }
  return ResolveBytes(dosName);
}

bool FileExists(std::string_view dosName) {
  const std::string path = ResolveFileName(dosName);
  struct stat st{};
  // Only plain files count: a folder, a pipe or a device is no file to read.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

bool SameFile(std::string_view dosNameA, std::string_view dosNameB) {
  const std::string a = ResolveFileName(dosNameA);
  const std::string b = ResolveFileName(dosNameB);
  if (a == b) return true;
  struct stat infoA{};
  struct stat infoB{};
  if (::stat(a.c_str(), &infoA) != 0 || ::stat(b.c_str(), &infoB) != 0) return false;
  return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool EraseFile(std::string_view dosName) {
  const std::string path = ResolveFileName(dosName);
  return ::unlink(path.c_str()) == 0;
}

bool RenameFile(std::string_view fromDosName, std::string_view toDosName) {
  const std::string from = ResolveFileName(fromDosName);
  const std::string to = ResolveFileName(toDosName);
  return std::rename(from.c_str(), to.c_str()) == 0;
}

namespace {

// Copies everything from the file to the descriptor; false on any error.
bool CopyInto(const std::string& sourcePath, int fd) {
  const int in = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st{};
  bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
  }
  ::close(in);
  return ok;
}

}  // namespace

bool CopyFileTo(std::string_view fromDosName, std::string_view toDosName) {
  const std::string from = ResolveFileName(fromDosName);
  const std::string to = ResolveFileName(toDosName);
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = CopyInto(from, fd);
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(to.c_str());
  return ok;
}

namespace {

bool WriteAllTo(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

// Writes new contents through a temporary file beside the target, which
// takes the target's permissions (a new file gets rw-r--r--) and is renamed
// over it only when completely written. False, with the target unchanged,
// on any error.
template <typename WriteContents>
bool ReplaceThroughTemporary(std::string_view targetDosName, WriteContents&& writeContents) {
  const std::string target = ResolveFileName(targetDosName);
  if (target.empty()) return false;
  struct stat targetInfo{};
  mode_t mode = 0644;
  if (::stat(target.c_str(), &targetInfo) == 0) {
    if (!S_ISREG(targetInfo.st_mode)) return false;
    mode = targetInfo.st_mode & 07777;
  }
  const size_t slash = target.find_last_of('/');
  std::string tempPath = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".vlx-XXXXXX";
  const int fd = ::mkstemp(tempPath.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && writeContents(fd);
  if (::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tempPath.c_str(), target.c_str()) == 0) return true;
  ::unlink(tempPath.c_str());
  return false;
}

}  // namespace

bool ReplaceFileWithCopy(std::string_view targetDosName, std::string_view sourceDosName) {
  const std::string source = ResolveFileName(sourceDosName);
  if (!FileExists(targetDosName)) return false;
  return ReplaceThroughTemporary(targetDosName, [&](int fd) { return CopyInto(source, fd); });
}

bool WriteLinesReplacing(std::string_view targetDosName, const std::vector<std::string>& lines) {
  return ReplaceThroughTemporary(targetDosName, [&](int fd) {
    for (const std::string& line : lines) {
      if (!WriteAllTo(fd, line) || !WriteAllTo(fd, "\r\n")) return false;
    }
    return true;
  });
}

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(std::string_view dosName) {
  Close();
  failed_ = false;
  const std::string path = ResolveFileName(dosName);
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

bool TextFileReader::Refill() {
  if (file_ == nullptr) return false;
  buffer_.resize(65536);
  const size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n == 0 && std::ferror(file_)) failed_ = true;
  buffer_.resize(n);
  next_ = 0;
  return n > 0;
}

bool TextFileReader::AtEnd() {
  return next_ >= buffer_.size() && !Refill();
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (next_ >= buffer_.size() && !Refill()) break;
    any = true;
    const char* start = buffer_.data() + next_;
    const size_t left = buffer_.size() - next_;
    const void* found = std::memchr(start, '\n', left);
    if (found != nullptr) {
      const size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
      line.append(start, length);
      next_ += length + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.append(start, left);
    next_ = buffer_.size();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void TextFileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  buffer_.clear();
  next_ = 0;
}

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::OpenMode(std::string_view dosName, const char* mode) {
  Close();
  failed_ = false;
  const std::string path = ResolveFileName(dosName);
  struct stat st{};
  if (path.empty() || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return false;
  file_ = std::fopen(path.c_str(), mode);
  return file_ != nullptr;
}

bool TextFileWriter::Create(std::string_view dosName) { return OpenMode(dosName, "wb"); }

bool TextFileWriter::Append(std::string_view dosName) {
  if (!OpenMode(dosName, "ab")) return false;
  // A file whose last line has no line end (as some editors leave it) gets
  // one first, so that the first appended line does not join it.
  const std::string path = ResolveFileName(dosName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char last = '\n';
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') Write("\r\n");
    ::close(fd);
  }
  return true;
}

bool TextFileWriter::Write(std::string_view bytes) {
  if (file_ == nullptr) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
  }
  return !failed_;
}

bool TextFileWriter::WriteLine(std::string_view line) {
  Write(line);
  return Write("\r\n");
}

bool TextFileWriter::Close() {
  if (file_ == nullptr) return !failed_;
  if (std::fflush(file_) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace vlx
