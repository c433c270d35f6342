#include "orvel_nuv/theme_data/safe_sheet_text.h"

#include <algorithm>
#include <cstddef>

#include "orvel_nuv/theme_data/color_roles.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::theme_data {

namespace {

constexpr std::string_view LOG_TARGET = "orvel_nuv::theme_data";

bool is_property_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

}  // namespace

bool stays_in_declaration(std::string_view text) {
  if (text.find("/*") != std::string_view::npos) return false;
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
  auto& log = qelt2::log::logger(LOG_TARGET);
  config::ZssOverrides kept;
  for (const auto& [selector, properties] : overrides.rules) {
    if (!stays_in_declaration(selector)) {
      log.warn("Стили компонента пропущены: селектор выходит за пределы правила");
      continue;
    }
    auto& block = kept.rules[selector];
    for (const auto& [property, value] : properties) {
      if (is_property_name(property) && stays_in_declaration(value)) {
        block.emplace(property, value);
      } else {
        log.warn("Свойство стиля компонента {} пропущено: оно выходит за пределы объявления", selector);
      }
    }
  }
  return kept;
}

}  // namespace orvel_nuv::theme_data
