#pragma once

#include <string_view>

namespace orvel_nuv::config {

// The program's version: the one the window shows and the build takes for the project.
inline constexpr std::string_view PROGRAM_VERSION = "0.1.1";

}  // namespace orvel_nuv::config
