#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace qelt2::testing {

// The permission bits of the file (0 when it cannot be read).
inline mode_t file_mode(const std::filesystem::path& path) {
  struct stat info{};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

}  // namespace qelt2::testing
