/*
 * Fills lines greedily from left to right in one pass, never revisiting a closed line, so the
 * items keep their order.
 */
#include "qelt2/widget/tree/layout/flex_lines.h"

#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::widget::tree::layout {

float flex_gap(float gap) { return nan_max(gap, 0.0f); }

std::vector<FlexLine> break_flex_lines(std::span<const Size> items, float limit, float gap) {
  std::vector<FlexLine> lines;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Size item = items[i];
    if (!lines.empty()) {
      FlexLine& line = lines.back();
      const float candidate = line.width + gap + item.width;
      // With limit 100 and gap 10, widths 45 and 45 make exactly 100 and share a line; a further
      // 20 would make 130 and opens the next. The negated test lets a NaN width join.
      if (!(candidate > limit)) {
        line.width = candidate;
        line.height = nan_max(line.height, item.height);
        ++line.count;
        continue;
      }
    }
    lines.push_back({i, 1, item.width, std::isnan(item.height) ? 0.0f : item.height});
  }
  return lines;
}

}  // namespace qelt2::widget::tree::layout
