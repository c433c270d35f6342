#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "qelt2/core/expected.h"

namespace qelt2 {

// The whole content of the file at `path`, at most `max_bytes` of it. Never blocks on a FIFO
// in the file's place and never reads a device without end: only regular files are read. The
// error is the system's text of what failed ("No such file or directory", "Is a directory"),
// "not a regular file" or "larger than N bytes".
expected<std::vector<std::uint8_t>, std::string> read_whole_file(
    const std::filesystem::path& path, std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

}  // namespace qelt2
