/*
 * Builds style engines by stacking sheets in a fixed order: one base sheet replaces what a new
 * engine holds, the extra sheets merge over it, and theme text, when there is any, merges last.
 * Start-up and a dark-mode change run the same steps, so switching modes gives the engine start-up
 * would have built for that mode. Nothing is remembered between calls.
 */
#include "qelt2/app/handler/style_choice.h"

#include <optional>

#include "qelt2/core/hex.h"

namespace qelt2::app::handler {
namespace {

void merge_extra(const AppConfig& config, zss::StyleEngine& engine) {
  for (const zss::StyleSheet& sheet : config.extra_stylesheets) engine.merge_sheet(sheet);
}

zss::StyleEngine starting_with(const std::optional<zss::StyleSheet>& base) {
  zss::StyleEngine engine;
  engine.replace_sheet(base.value_or(zss::StyleSheet{}));
  return engine;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The view must hold at least two characters, which the caller's length check ensures. "1f" gives
// 1 * 16 + 15 = 31; one bad digit fails the whole byte.
std::optional<int> hex_byte(std::string_view pair) {
  const std::optional<std::uint8_t> high = hex_digit_value(pair[0]);
  const std::optional<std::uint8_t> low = hex_digit_value(pair[1]);
  if (!high || !low) return std::nullopt;
  return *high * 16 + *low;
}

}  // namespace

InitialStyle initial_style(const AppConfig& config) {
  InitialStyle style;
  if (config.dark_mode) {
    style.dark = config.dark_mode->get_untracked();
    style.engine = engine_for_dark_mode(config, style.dark);
    return style;
  }
  style.engine = starting_with(config.stylesheet);
  merge_extra(config, style.engine);
  return style;
}

zss::StyleEngine engine_for_dark_mode(const AppConfig& config, bool dark) {
  zss::StyleEngine engine = starting_with(dark ? config.dark_stylesheet : config.light_stylesheet);
  merge_extra(config, engine);
  return engine;
}

zss::StyleEngine engine_for_theme(const AppConfig& config, zss::StyleEngine current, std::string_view theme_text) {
  zss::StyleEngine engine = config.stylesheet ? starting_with(config.stylesheet) : std::move(current);
  merge_extra(config, engine);
  if (!theme_text.empty()) engine.merge_sheet(parse_sheet_quietly(theme_text));
  return engine;
}

bool dark_from_theme_text(std::string_view text) {
  const std::size_t at = text.find("--bg:");
  if (at == std::string_view::npos) return false;
  std::string_view value = text.substr(at + 5);
  while (!value.empty() && is_space(value.front())) value.remove_prefix(1);
  // Without a semicolon, find gives npos and substr keeps the whole rest, so "--bg:#000000" alone
  // still parses.
  value = value.substr(0, value.find(';'));
  while (!value.empty() && is_space(value.back())) value.remove_suffix(1);
  // Seven characters are the # and six digits, so the substr calls below stay in range. "#fff"
  // ends here as not dark; digits after the sixth are ignored.
  if (value.size() < 7 || value[0] != '#') return false;
  const std::optional<int> r = hex_byte(value.substr(1, 2));
  const std::optional<int> g = hex_byte(value.substr(3, 2));
  const std::optional<int> b = hex_byte(value.substr(5, 2));
  if (!r || !g || !b) return false;
  // #101010 has 16 in each channel and a luma of 16, so it is dark; #F9FAFB comes to about 249.8.
  const float luma = 0.299f * static_cast<float>(*r) + 0.587f * static_cast<float>(*g) + 0.114f * static_cast<float>(*b);
  return luma < 128.0f;
}

}  // namespace qelt2::app::handler
