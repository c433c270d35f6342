#include "qelt2/widgets/popup/shown_rows.h"

#include <cmath>

#include "qelt2/widgets/popup/placement.h"

namespace qelt2::widgets::popup {

ShownRows shown_rows(const Rect& list, float scroll, std::size_t count) {
  ShownRows rows{.first = static_cast<std::size_t>(std::fmax(0.0f, std::floor(scroll / ROW_HEIGHT)))};
  const float bottom = list.y + list.height;
  for (std::size_t j = rows.first; j < count; ++j) {
    const float y = list.y + ROW_HEIGHT * static_cast<float>(j) - scroll;
    if (y >= bottom) break;
    const float top = std::fmax(y, list.y);
    rows.rects.push_back({list.x, top, list.width, std::fmin(y + ROW_HEIGHT, bottom) - top});
  }
  return rows;
}

}  // namespace qelt2::widgets::popup
