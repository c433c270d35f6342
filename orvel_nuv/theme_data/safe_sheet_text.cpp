/*
 * Decides whether a stored text can go into a theme sheet without leaving its declaration, and
 * applies that test when an editor sets a value, when a copy for the sheet is made and when loaded
 * overrides are counted for the log. All of these rest on stays_in_declaration and
 * is_property_name, so a change there reaches setters, copies and warning together. refused_values
 * must count by the same conditions as writable_overrides filters by, or the logged number no
 * longer matches what is left out.
 */
#include "orvel_nuv/theme_data/safe_sheet_text.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include <fmt/format.h>

#include "orvel_nuv/theme_data/color_roles.h"
#include "qelt2/core/debug_text.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::theme_data {

namespace {

constexpr std::string_view LOG_TARGET = "orvel_nuv::theme_data";

// A hostile file may hold many long selectors: the warning names a few, each cut.
constexpr std::size_t LOGGED_SELECTORS = 5;
constexpr std::size_t LOGGED_SELECTOR_BYTES = 60;

// Plain ranges do not depend on the locale, and the bytes of a non-ASCII letter fall outside them.
bool is_property_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

bool is_writable_declaration(const std::string& property, const std::string& value) {
  return is_property_name(property) && stays_in_declaration(value);
}

// How many of a rule's values are left out: all of them when the selector itself would not
// stay in its place.
std::size_t refused_values(const std::string& selector, const std::map<std::string, std::string>& properties) {
  if (!stays_in_declaration(selector)) return properties.size();
  return static_cast<std::size_t>(std::count_if(properties.begin(), properties.end(), [](const auto& declaration) {
    return !is_writable_declaration(declaration.first, declaration.second);
  }));
}

}  // namespace

bool stays_in_declaration(std::string_view text) {
  // An opened comment would swallow the ";" that the sheet writes after the value.
  if (text.find("/*") != std::string_view::npos) return false;
  // Brackets still open: "a) b (" fails at its ")" with depth 0, "rgb(1, 2" at the end with depth
  // 1.
  std::size_t depth = 0;
  for (const char c : text) {
    switch (c) {
      case '{':
      case '}':
      case ';': return false;
      case '(':
      case '[': ++depth; break;
      case ')':
      case ']':
        if (depth == 0) return false;
        --depth;
        break;
      default: break;
    }
  }
  return depth == 0;
}

bool is_property_name(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_property_char);
}

bool set_theme_color(config::CustomTheme& theme, std::string_view role, std::string value) {
  if (!stays_in_declaration(value)) return false;
  theme.colors.insert_or_assign(std::string(role), std::move(value));
  return true;
}

bool set_override(config::ZssOverrides& overrides, std::string_view selector, std::string_view property,
                  std::string value) {
  // All three texts are tested before operator[] runs, which would otherwise leave an empty rule
  // behind for a refused one.
  if (!stays_in_declaration(selector) || !is_property_name(property) || !stays_in_declaration(value)) return false;
  overrides.rules[std::string(selector)].insert_or_assign(std::string(property), std::move(value));
  return true;
}

config::CustomTheme writable_colors(const config::CustomTheme& theme) {
  config::CustomTheme kept{theme.base, {}};
  for (const auto& role : COLOR_ROLES) {
    const auto found = theme.colors.find(std::string(role.variable));
    if (found == theme.colors.end()) continue;
    if (stays_in_declaration(found->second)) {
      kept.colors.insert(*found);
    } else {
      qelt2::log::logger(LOG_TARGET)
          .warn("Цвет темы {} пропущен: значение выходит за пределы объявления", role.variable);
    }
  }
  return kept;
}

config::ZssOverrides writable_overrides(const config::ZssOverrides& overrides) {
  config::ZssOverrides kept;
  for (const auto& [selector, properties] : overrides.rules) {
    if (!stays_in_declaration(selector)) continue;
    // Created before the values are tested, so a selector whose values are all refused stays in
    // the copy with an empty block.
    auto& block = kept.rules[selector];
    for (const auto& [property, value] : properties) {
      if (is_writable_declaration(property, value)) block.emplace(property, value);
    }
  }
  return kept;
}

void log_refused_overrides(const config::ZssOverrides& overrides) {
  std::size_t refused = 0;
  std::size_t selectors = 0;
  std::string named;
  for (const auto& [selector, properties] : overrides.rules) {
    const std::size_t count = refused_values(selector, properties);
    // A refused selector without properties counts 0 and is not named.
    if (count == 0) continue;
    refused += count;
    // Counting goes on past the named selectors, for the total and the tail: with eight refused,
    // five are named and 3 remain.
    if (++selectors > LOGGED_SELECTORS) continue;
    if (!named.empty()) named += ", ";
    named += qelt2::debug_str_cut(selector, LOGGED_SELECTOR_BYTES);
  }
  if (refused == 0) return;
  if (selectors > LOGGED_SELECTORS) named += fmt::format(" и ещё {}", selectors - LOGGED_SELECTORS);
  qelt2::log::logger(LOG_TARGET)
      .warn("Пропущено значений стилей компонентов: {}, они выходят за пределы объявления; селекторы: {}", refused,
            named);
}

}  // namespace orvel_nuv::theme_data
