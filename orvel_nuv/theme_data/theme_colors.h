#pragma once

// A full set of role colours, and the two palettes every theme starts from.

#include <array>
#include <string_view>

#include "orvel_nuv/config/theme_records.h"
#include "orvel_nuv/theme_data/color_roles.h"

namespace orvel_nuv::theme_data {

// One colour text per role, in COLOR_ROLES order.
struct ThemeColors {
  std::array<std::string_view, COLOR_ROLE_COUNT> values;
};

inline constexpr ThemeColors DARK_COLORS = {{
    "#313338",  // bg
    "#2B2D31",  // surface
    "#383A40",  // surface-light
    "#1E1F22",  // sidebar-bg
    "#2B2D31",  // sidebar-panel-bg
    "#404249",  // sidebar-active-bg
    "#FFFFFF",  // sidebar-active-text
    "#949BA4",  // sidebar-text
    "#949BA4",  // sidebar-section
    "#1E1F22",  // sidebar-header-bg
    "#35373C",  // sidebar-hover-bg
    "#2B2D31",  // sidebar-border
    "#2B2D31",  // header-bg
    "#F2F3F5",  // header-text
    "#00B4D8",  // primary
    "#48CAE4",  // primary-light
    "#0096B7",  // primary-dark
    "#00B4D8",  // accent
    "#48CAE4",  // accent-light
    "#23A55A",  // success
    "#F23F42",  // error
    "#F0B232",  // warning
    "#F2F3F5",  // text
    "#B5BAC1",  // text-secondary
    "#949BA4",  // text-muted
    "#FFFFFF",  // on-primary
    "#3F4147",  // border
    "#35373C",  // hover-bg
    "8",        // radius
    "#EF6C00",  // res-heating
    "#FF9800",  // res-heating-light
    "#0288D1",  // res-cold-water
    "#03A9F4",  // res-cold-water-light
    "#D32F2F",  // res-hot-water
    "#F44336",  // res-hot-water-light
    "#F9A825",  // res-electricity
    "#FDD835",  // res-electricity-light
    "#2E7D32",  // res-automation
    "#4CAF50",  // res-automation-light
}};

inline constexpr ThemeColors LIGHT_COLORS = {{
    "#F5F6FA",  // bg
    "#FFFFFF",  // surface
    "#EFF1F5",  // surface-light
    "#EBEDF0",  // sidebar-bg
    "#F0F1F5",  // sidebar-panel-bg
    "#D6F0F7",  // sidebar-active-bg
    "#0096B7",  // sidebar-active-text
    "#6B7280",  // sidebar-text
    "#9CA3AF",  // sidebar-section
    "#EBEDF0",  // sidebar-header-bg
    "#DFE1E5",  // sidebar-hover-bg
    "#D1D5DB",  // sidebar-border
    "#FFFFFF",  // header-bg
    "#1F2937",  // header-text
    "#00B4D8",  // primary
    "#48CAE4",  // primary-light
    "#0096B7",  // primary-dark
    "#00B4D8",  // accent
    "#48CAE4",  // accent-light
    "#16A34A",  // success
    "#DC2626",  // error
    "#D97706",  // warning
    "#1F2937",  // text
    "#4B5563",  // text-secondary
    "#9CA3AF",  // text-muted
    "#FFFFFF",  // on-primary
    "#D1D5DB",  // border
    "#F3F4F6",  // hover-bg
    "8",        // radius
    "#E65100",  // res-heating
    "#EF6C00",  // res-heating-light
    "#01579B",  // res-cold-water
    "#0288D1",  // res-cold-water-light
    "#B71C1C",  // res-hot-water
    "#D32F2F",  // res-hot-water-light
    "#F57F17",  // res-electricity
    "#F9A825",  // res-electricity-light
    "#1B5E20",  // res-automation
    "#2E7D32",  // res-automation-light
}};

// A theme holding every role of `colors` under its variable name.
config::CustomTheme from_colors(std::string_view base, const ThemeColors& colors);

// LIGHT_COLORS for exactly "light", DARK_COLORS for any other base.
const ThemeColors& base_palette(std::string_view base);

// The plain palette of the dark or the light mode as a theme.
config::CustomTheme plain_theme(bool dark);

// The colour text of one role (its variable name without "--"); empty for a name that is no role.
std::string_view role_colour(const ThemeColors& colors, std::string_view variable);

}  // namespace orvel_nuv::theme_data
