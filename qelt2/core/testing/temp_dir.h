#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qelt2/core/read_file.h"

namespace qelt2::testing {

// A fresh private directory for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qelt-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The file's content; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  const auto bytes = read_whole_file(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace qelt2::testing
