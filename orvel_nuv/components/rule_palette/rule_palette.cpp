/*
 * Finds a palette entry by its colour text, or else by position.
 */
#include "orvel_nuv/components/rule_palette/rule_palette.h"

namespace orvel_nuv::components::rule_palette {

const BarColor& bar_color(const std::optional<std::string>& color, std::size_t fallback) {
  if (color) {
    for (const BarColor& entry : BAR_COLORS) {
      if (*color == entry.value) return entry;
    }
  }
  // A fallback of 7 gives 7 % 6 = 1, the second entry.
  return BAR_COLORS[fallback % BAR_COLORS.size()];
}

}  // namespace orvel_nuv::components::rule_palette
