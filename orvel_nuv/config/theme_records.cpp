/*
 * Reduces a set of style overrides without properties to none.
 */
#include "orvel_nuv/config/theme_records.h"

#include <algorithm>

namespace orvel_nuv::config {

std::optional<ZssOverrides> normalized(const ZssOverrides& overrides) {
  // Looks inside the components: a lone {"Button": {}} counts as nothing.
  bool any = std::any_of(overrides.rules.begin(), overrides.rules.end(),
                         [](const auto& rule) { return !rule.second.empty(); });
  if (!any) return std::nullopt;
  return overrides;
}

}  // namespace orvel_nuv::config
