#pragma once

// The three groups of the theme menu, each a copy of the matching entries in list order.

#include <vector>

#include "orvel_nuv/config/theme_records.h"

namespace orvel_nuv::theme_data {

// Built-in themes whose base is exactly "dark".
std::vector<config::NamedTheme> builtin_dark_themes(const std::vector<config::NamedTheme>& themes);
// Themes that are not built in, whatever their base.
std::vector<config::NamedTheme> custom_themes(const std::vector<config::NamedTheme>& themes);
// Built-in themes whose base is exactly "light".
std::vector<config::NamedTheme> builtin_light_themes(const std::vector<config::NamedTheme>& themes);

}  // namespace orvel_nuv::theme_data
