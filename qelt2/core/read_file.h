#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "qelt2/core/expected.h"

namespace qelt2 {

// The whole content of the file at `path`. The error is the system's text of what failed
// ("No such file or directory").
expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::filesystem::path& path);

}  // namespace qelt2
