#pragma once

// The zss text of a theme: its role variables, the map filter of dark backgrounds and the
// user's component overrides. The runtime merges it over the built-in sheet.

#include <string>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/config/theme_records.h"
#include "orvel_nuv/theme_data/theme_colors.h"

namespace orvel_nuv::theme_data {

// Roles missing from the map are left out; entries that could leave their declaration are
// skipped with a warning.
std::string theme_to_zss(const config::CustomTheme& theme, const config::ZssOverrides& overrides);

// Only the :root block of every role of a palette.
std::string colors_root_block(const ThemeColors& colors);

// Every role of a palette, no overrides.
std::string theme_colors_root_zss(const ThemeColors& colors);

// The text for the configured theme: the custom theme (dark palette when there is none) with
// its overrides, else the light or the dark palette.
std::string settings_theme_zss(const config::Settings& settings);

}  // namespace orvel_nuv::theme_data
