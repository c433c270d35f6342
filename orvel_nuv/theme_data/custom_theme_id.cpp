/*
 * Builds an id from the given time and steps one millisecond at a time until no theme in `saved`
 * has it; nothing is remembered between calls, so the new theme must be in `saved` before the next
 * call.
 */
#include "orvel_nuv/theme_data/custom_theme_id.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

namespace orvel_nuv::theme_data {

std::string new_custom_theme_id(const std::vector<config::NamedTheme>& saved,
                                std::chrono::system_clock::time_point now) {
  std::int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const auto taken = [&saved](const std::string& id) {
    return std::any_of(saved.begin(), saved.end(), [&id](const auto& theme) { return theme.id == id; });
  };
  std::string id = fmt::format("custom-{}", millis);
  while (taken(id)) id = fmt::format("custom-{}", ++millis);
  return id;
}

}  // namespace orvel_nuv::theme_data
