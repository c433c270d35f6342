/*
 * Gives the header's code one shared compile-time name for its log target.
 */
#pragma once

#include <string_view>

namespace orvel_nuv::components::header {

inline constexpr std::string_view LOG_TARGET = "orvel_nuv::components::header";

}  // namespace orvel_nuv::components::header
