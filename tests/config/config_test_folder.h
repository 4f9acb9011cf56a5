// A fresh empty working folder for every test of the configuration file,
// with helpers to write and read files byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vlx {

class ConfigFolderTest : public ::testing::Test {
 protected:
  static void WriteFile(const std::string& name, const std::string& bytes) { test::WriteFile(name, bytes); }

  static bool Exists(const std::string& name) { return test::PathExists(name); }

  static std::string ReadFile(const std::string& name) { return test::ReadFile(name); }

  // The lines of a file written by the program: every line must end in
  // CR LF; the line ends are not part of the result.
  static std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
      const size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "last line without CR LF: " << bytes.substr(start);
        lines.push_back(bytes.substr(start));
        break;
      }
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
  }

  test::TempFolder temp_folder_;
  const std::string folder_ = temp_folder_.Path();
};

}  // namespace vlx
