/*
 * Gives each colour role a fixed index, along with the keys for its label and its category. The
 * palettes and the built-in themes store their values without names and are matched to this table
 * by index, so its order is a contract: a role inserted before hover-bg would shift the colours of
 * the built-in themes that list them.
 */
#pragma once

// The colour roles every theme gives a value for, in the order every list of them follows.

#include <array>
#include <cstddef>
#include <string_view>

namespace orvel_nuv::theme_data {

// The views point at string literals, so a role can be copied freely and its text stays valid for
// the whole run.
struct ColorRole {
  // The zss variable without its leading "--"; also the key of a theme's colour map.
  std::string_view variable;
  // "theme.color." followed by the variable with each hyphen changed to an underscore, so
  // "on-primary" gives "theme.color.on_primary".
  std::string_view label_key;
  // Its label key is "theme.cat." followed by the id.
  std::string_view category;
};

// Must match the number of rows below. Extra rows fail to compile, but missing ones would leave
// roles with empty names at the end.
inline constexpr std::size_t COLOR_ROLE_COUNT = 39;

// Roles of one category stand next to each other, and the tests check both these runs and their
// lengths.
inline constexpr std::array<ColorRole, COLOR_ROLE_COUNT> COLOR_ROLES = {{
    {"bg", "theme.color.bg", "layout"},
    {"surface", "theme.color.surface", "layout"},
    {"surface-light", "theme.color.surface_light", "layout"},
    {"sidebar-bg", "theme.color.sidebar_bg", "sidebar"},
    {"sidebar-panel-bg", "theme.color.sidebar_panel_bg", "sidebar"},
    {"sidebar-active-bg", "theme.color.sidebar_active_bg", "sidebar"},
    {"sidebar-active-text", "theme.color.sidebar_active_text", "sidebar"},
    {"sidebar-text", "theme.color.sidebar_text", "sidebar"},
    {"sidebar-section", "theme.color.sidebar_section", "sidebar"},
    {"sidebar-header-bg", "theme.color.sidebar_header_bg", "sidebar"},
    {"sidebar-hover-bg", "theme.color.sidebar_hover_bg", "sidebar"},
    {"sidebar-border", "theme.color.sidebar_border", "sidebar"},
    {"header-bg", "theme.color.header_bg", "header"},
    {"header-text", "theme.color.header_text", "header"},
    {"primary", "theme.color.primary", "semantic"},
    {"primary-light", "theme.color.primary_light", "semantic"},
    {"primary-dark", "theme.color.primary_dark", "semantic"},
    {"accent", "theme.color.accent", "semantic"},
    {"accent-light", "theme.color.accent_light", "semantic"},
    {"success", "theme.color.success", "status"},
    {"error", "theme.color.error", "status"},
    {"warning", "theme.color.warning", "status"},
    {"text", "theme.color.text", "text"},
    {"text-secondary", "theme.color.text_secondary", "text"},
    {"text-muted", "theme.color.text_muted", "text"},
    {"on-primary", "theme.color.on_primary", "text"},
    {"border", "theme.color.border", "misc"},
    {"hover-bg", "theme.color.hover_bg", "misc"},
    {"radius", "theme.color.radius", "misc"},
    {"res-heating", "theme.color.res_heating", "res_heating"},
    {"res-heating-light", "theme.color.res_heating_light", "res_heating"},
    {"res-cold-water", "theme.color.res_cold_water", "res_cold_water"},
    {"res-cold-water-light", "theme.color.res_cold_water_light", "res_cold_water"},
    {"res-hot-water", "theme.color.res_hot_water", "res_hot_water"},
    {"res-hot-water-light", "theme.color.res_hot_water_light", "res_hot_water"},
    {"res-electricity", "theme.color.res_electricity", "res_electricity"},
    {"res-electricity-light", "theme.color.res_electricity_light", "res_electricity"},
    {"res-automation", "theme.color.res_automation", "res_automation"},
    {"res-automation-light", "theme.color.res_automation_light", "res_automation"},
}};

}  // namespace orvel_nuv::theme_data
