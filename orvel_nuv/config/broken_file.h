#pragma once

#include <chrono>
#include <filesystem>

#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

// Moves a file that could not be used aside as "<name>.broken-<UTC time>" (with "-2", "-3"
// ... when that name is taken), so that the next save cannot destroy what it held. Gives the
// new path or the error text.
qelt2::expected<std::filesystem::path, std::string> keep_broken_file(const std::filesystem::path& path,
                                                                     std::chrono::system_clock::time_point now);

}  // namespace orvel_nuv::config
