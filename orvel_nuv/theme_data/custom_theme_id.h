#pragma once

// The id of a theme that the user saves.

#include <chrono>
#include <string>
#include <vector>

#include "orvel_nuv/config/theme_records.h"

namespace orvel_nuv::theme_data {

// "custom-" and the milliseconds since 1970 at `now`; when a saved theme already has that id,
// the next free millisecond, so that two saves within one millisecond still get two ids.
std::string new_custom_theme_id(const std::vector<config::NamedTheme>& saved,
                                std::chrono::system_clock::time_point now);

}  // namespace orvel_nuv::theme_data
