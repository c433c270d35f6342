#pragma once

// Which of the listed themes is the one the window shows.

#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/config/theme_records.h"

namespace orvel_nuv::theme_data {

// A custom configuration shows the active theme. The plain light or dark palette shows the
// active theme only while its colours are that palette's, else the first listed theme that is
// the palette unchanged. None when no listed theme is the look.
std::optional<std::string> theme_in_force(const config::Settings& settings, const std::vector<config::NamedTheme>& listed);

}  // namespace orvel_nuv::theme_data
