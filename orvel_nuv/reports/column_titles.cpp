/*
 * Builds a column's title from its translated name, adding the unit only when there is one, so no
 * empty brackets appear.
 */
#include "orvel_nuv/reports/column_titles.h"

#include <fmt/format.h>

#include "orvel_nuv/i18n/param_names.h"

namespace orvel_nuv::reports {

std::string parameter_title(const ReadingsColumn& column, i18n::Language lang) {
  const std::string_view name = i18n::param_display_name(column.name, lang);
  return column.unit.empty() ? std::string(name) : fmt::format("{} ({})", name, column.unit);
}

}  // namespace orvel_nuv::reports
