/*
 * Joins roles and colours by index alone: COLOR_ROLES[i] belongs to values[i], so a role added or
 * moved in that table needs the same change in both palettes, or colours land under the wrong
 * names.
 */
#include "orvel_nuv/theme_data/theme_colors.h"

#include <string>

namespace orvel_nuv::theme_data {

// `base` is stored as given and is not compared with `colors`.
config::CustomTheme from_colors(std::string_view base, const ThemeColors& colors) {
  config::CustomTheme theme{std::string(base), {}};
  for (std::size_t i = 0; i < COLOR_ROLES.size(); ++i) {
    theme.colors.emplace(COLOR_ROLES[i].variable, colors.values[i]);
  }
  return theme;
}

const ThemeColors& base_palette(std::string_view base) { return base == "light" ? LIGHT_COLORS : DARK_COLORS; }

config::CustomTheme plain_theme(bool dark) {
  return dark ? from_colors("dark", DARK_COLORS) : from_colors("light", LIGHT_COLORS);
}

std::string_view role_colour(const ThemeColors& colors, std::string_view variable) {
  for (std::size_t i = 0; i < COLOR_ROLES.size(); ++i) {
    if (COLOR_ROLES[i].variable == variable) return colors.values[i];
  }
  return {};
}

}  // namespace orvel_nuv::theme_data
