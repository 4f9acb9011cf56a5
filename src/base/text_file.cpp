#include "base/text_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string ResolveFileName(std::string_view dosName) {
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

bool FileExists(std::string_view dosName) {
  const std::string path = ResolveFileName(dosName);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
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

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(std::string_view dosName) {
  Close();
  failed_ = false;
  const std::string path = ResolveFileName(dosName);
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

bool TextFileReader::AtEnd() {
  if (file_ == nullptr) return true;
  const int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) failed_ = true;
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  if (file_ == nullptr) return false;
  bool any = false;
  for (;;) {
    const int c = std::getc(file_);
    if (c == EOF) {
      if (std::ferror(file_)) failed_ = true;
      break;
    }
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void TextFileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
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

bool TextFileWriter::Append(std::string_view dosName) { return OpenMode(dosName, "ab"); }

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
