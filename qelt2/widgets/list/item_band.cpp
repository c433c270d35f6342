/*
 * Does the index arithmetic of a fixed-height list with saturating casts and sums, so that huge
 * scrolls and counts clamp instead of wrapping.
 */
#include "qelt2/widgets/list/item_band.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::widgets::list {

ItemBand visible_band(float scroll, float height, float item_height, std::uint64_t count) {
  // Written as a negation so that a NaN item height also gives the empty band.
  if (!(item_height > 0)) return {};
  const auto first = saturating_cast<std::uint64_t>(std::floor(scroll / item_height));
  const auto below = saturating_cast<std::uint64_t>(std::floor((height + scroll) / item_height));
  // Counts the item at the bottom edge: height 360 at scroll 0 with 36 px items gives below = 10
  // and last = 11.
  const std::uint64_t last = std::min(count, saturating_add<std::uint64_t>(below, 1));
  return {std::min(first, last), last};
}

ItemBand widen(const ItemBand& band, std::uint64_t margin, std::uint64_t count) {
  return {saturating_sub(band.first, margin), std::min(count, saturating_add(band.last, margin))};
}

std::vector<Rect> band_rects(const Rect& view, float scroll, float item_height, const ItemBand& band) {
  std::vector<Rect> rects;
  const float bottom = view.y + view.height;
  for (std::uint64_t i = band.first; i < band.last; ++i) {
    const float y = view.y + static_cast<float>(i) * item_height - scroll;
    // An item partly above the view starts at the view's top, and its height shrinks by the hidden
    // part.
    const float top = std::fmax(y, view.y);
    rects.push_back({view.x, top, view.width, std::fmin(y + item_height, bottom) - top});
  }
  return rects;
}

}  // namespace qelt2::widgets::list
