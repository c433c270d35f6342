/*
 * Sorts themes into menu groups through one copying helper that takes a test for each group.
 * Custom themes are split off by `builtin` alone, so no theme is both custom and built in.
 */
#include "orvel_nuv/theme_data/theme_groups.h"

#include <algorithm>
#include <iterator>

namespace orvel_nuv::theme_data {

namespace {

template <typename Keep>
std::vector<config::NamedTheme> select(const std::vector<config::NamedTheme>& themes, Keep keep) {
  std::vector<config::NamedTheme> kept;
  std::copy_if(themes.begin(), themes.end(), std::back_inserter(kept), keep);
  return kept;
}

}  // namespace

std::vector<config::NamedTheme> builtin_dark_themes(const std::vector<config::NamedTheme>& themes) {
  return select(themes, [](const auto& theme) { return theme.builtin && theme.theme.base == "dark"; });
}

std::vector<config::NamedTheme> custom_themes(const std::vector<config::NamedTheme>& themes) {
  return select(themes, [](const auto& theme) { return !theme.builtin; });
}

std::vector<config::NamedTheme> builtin_light_themes(const std::vector<config::NamedTheme>& themes) {
  // Asks is_dark() where the dark group compares the base text, so a new kind of base has to be
  // checked against both tests.
  return select(themes, [](const auto& theme) { return theme.builtin && !theme.theme.is_dark(); });
}

}  // namespace orvel_nuv::theme_data
