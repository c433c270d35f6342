#pragma once

// The parts of the application's look whose style the user can override, each with the
// selectors it is drawn with and the properties offered for each.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel_nuv::pages::settings {

enum class StylePropertyKind : std::uint8_t { Color, Number, Text };

struct StyleProperty {
  std::string_view name;
  // What the editor shows while the property has no override; never written.
  std::string_view default_value;
  StylePropertyKind kind;
};

struct StyleTarget {
  std::string_view selector;
  std::vector<StyleProperty> properties;
};

struct ThemeComponent {
  std::string_view title_key;
  std::string_view icon;
  std::vector<StyleTarget> targets;
};

// Sidebar, header, chip, floating window, status bar, cards, table, inputs, page elements.
const std::vector<ThemeComponent>& theme_components();

// The names the editor offers for adding to a selector, in menu order.
inline constexpr std::array<std::string_view, 42> STYLE_PROPERTY_NAMES{
    "background",       "background-color", "color",          "border-color",        "accent-color",
    "border",           "border-width",     "border-radius",  "padding",             "padding-left",
    "padding-right",    "padding-top",      "padding-bottom", "margin",              "margin-left",
    "margin-right",     "margin-top",       "margin-bottom",  "width",               "height",
    "min-width",        "max-width",        "min-height",     "max-height",          "font-size",
    "font-weight",      "font-family",      "opacity",        "box-shadow",          "gap",
    "overflow",         "cursor",           "transition",     "transition-property", "transition-duration",
    "transition-timing-function", "text-align", "text-vertical-align", "text-decoration", "animation-name",
    "animation-duration", "animation-timing-function"};

}  // namespace orvel_nuv::pages::settings
