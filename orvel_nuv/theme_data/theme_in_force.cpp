/*
 * Looks up the active id first and, for a plain palette, falls back to comparing whole themes with
 * it.
 */
#include "orvel_nuv/theme_data/theme_in_force.h"

#include <algorithm>

#include "orvel_nuv/theme_data/theme_colors.h"

namespace orvel_nuv::theme_data {

std::optional<std::string> theme_in_force(const config::Settings& settings, const std::vector<config::NamedTheme>& listed) {
  const auto with_id = [&](const std::optional<std::string>& id) {
    // Without an id no entry matches and the result is end().
    return std::find_if(listed.begin(), listed.end(), [&](const config::NamedTheme& t) { return id && t.id == *id; });
  };
  const auto active = with_id(settings.active_theme_id);
  if (settings.theme == "custom") return active == listed.end() ? std::nullopt : std::optional(active->id);
  const config::CustomTheme plain = plain_theme(settings.theme != "light");
  // An active theme equal to the palette wins over an earlier equal entry, so of two identical
  // themes the chosen one stays marked.
  if (active != listed.end() && active->theme == plain) return active->id;
  const auto first_plain = std::find_if(listed.begin(), listed.end(), [&](const config::NamedTheme& t) { return t.theme == plain; });
  return first_plain == listed.end() ? std::nullopt : std::optional(first_plain->id);
}

}  // namespace orvel_nuv::theme_data
