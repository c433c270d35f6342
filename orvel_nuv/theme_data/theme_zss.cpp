/*
 * Writes a theme as sheet text in a fixed order: the :root variables, the MapView rule when the
 * background is dark, then the override rules. theme_to_zss is the full path; it filters colours
 * and overrides first, because the append helpers write texts as they stand. settings_theme_zss
 * chooses what goes into that path.
 */
#include "orvel_nuv/theme_data/theme_zss.h"

#include <map>
#include <string>
#include <string_view>

#include "orvel_nuv/theme_data/color_roles.h"
#include "orvel_nuv/theme_data/dark_color.h"
#include "orvel_nuv/theme_data/safe_sheet_text.h"

namespace orvel_nuv::theme_data {

namespace {

// Map tiles are inverted and re-tinted so that maps follow a dark theme.
constexpr std::string_view MAP_VIEW_DARK_RULE =
    "\nMapView {\n    filter: invert(1) hue-rotate(180deg) brightness(0.85) contrast(1.1);\n}\n";

// The line break goes before each variable but the first, so skipped roles leave no blank lines.
// The block ends in "}" without a break, which is why the parts that follow begin with one.
void append_root(std::string& out, const config::CustomTheme& theme) {
  out += ":root {\n";
  bool first = true;
  for (const auto& role : COLOR_ROLES) {
    const auto found = theme.colors.find(std::string(role.variable));
    if (found == theme.colors.end()) continue;
    if (!first) out += '\n';
    first = false;
    out += "    --";
    out += role.variable;
    out += ": ";
    out += found->second;
    out += ';';
  }
  out += "\n}";
}

// The colour is asked before the base: "#FFFFFF" on a "dark" base gets no map filter.
bool has_dark_background(const config::CustomTheme& theme) {
  const auto bg = theme.colors.find("bg");
  return bg != theme.colors.end() ? is_dark_color(bg->second) : theme.is_dark();
}

// A property just added in the editor has no value yet and is left out.
std::string override_block(const std::string& selector, const std::map<std::string, std::string>& properties) {
  std::string body;
  for (const auto& [property, value] : properties) {
    if (value.find_first_not_of(" \t") == std::string::npos) continue;
    body += "    " + property + ": " + value + ";\n";
  }
  // Without a written property the selector goes too, so the sheet gets no empty rule.
  return body.empty() ? body : selector + " {\n" + body + "}\n";
}

void append_overrides(std::string& out, const config::ZssOverrides& overrides) {
  std::string blocks;
  for (const auto& [selector, properties] : overrides.rules) blocks += override_block(selector, properties);
  if (!blocks.empty()) out += "\n/* User overrides */\n" + blocks;
}

}  // namespace

std::string theme_to_zss(const config::CustomTheme& theme, const config::ZssOverrides& overrides) {
  const config::CustomTheme colors = writable_colors(theme);
  std::string out;
  append_root(out, colors);
  // Uses the filtered colours: a refused "bg" counts as missing, and the base decides.
  if (has_dark_background(colors)) out += MAP_VIEW_DARK_RULE;
  append_overrides(out, writable_overrides(overrides));
  return out;
}

std::string colors_root_block(const ThemeColors& colors) {
  std::string out;
  // append_root reads only the colours, so the base does not show in the text.
  append_root(out, from_colors("dark", colors));
  return out;
}

// The palette's own "bg" decides on the map rule, so LIGHT_COLORS gets none in spite of the "dark"
// base.
std::string theme_colors_root_zss(const ThemeColors& colors) { return theme_to_zss(from_colors("dark", colors), {}); }

std::string settings_theme_zss(const config::Settings& settings) {
  if (settings.theme != "custom") return theme_colors_root_zss(base_palette(settings.theme));
  // The two fallbacks are independent: stored overrides are still written when there is no custom
  // theme.
  const config::CustomTheme theme = settings.custom_theme.value_or(plain_theme(true));
  return theme_to_zss(theme, settings.zss_overrides.value_or(config::ZssOverrides{}));
}

}  // namespace orvel_nuv::theme_data
