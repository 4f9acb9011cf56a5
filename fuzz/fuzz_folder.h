// A private working folder for a fuzz target, made once per process.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vlx::fuzz {

inline void EnterScratchFolder() {
  static const bool entered = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlx-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::current_path(pattern);
    return true;
  }();
  (void)entered;
}

inline void WriteBytes(const char* name, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace vlx::fuzz
