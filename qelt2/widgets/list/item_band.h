#pragma once

// Which items of a fixed-height list lie in a band of the content, with a margin of extra
// items on each side.

#include <cstdint>
#include <vector>

#include "qelt2/core/geometry.h"

namespace qelt2::widgets::list {

struct ItemBand {
  std::uint64_t first = 0;  // the first visible item
  std::uint64_t last = 0;   // one past the last visible item, at most the count
  bool operator==(const ItemBand&) const = default;
};

// The items seen through a view of `height` scrolled by `scroll`; a non-positive item height
// sees no items.
ItemBand visible_band(float scroll, float height, float item_height, std::uint64_t count);

// The band widened by `margin` items on each side, kept within 0 .. count.
ItemBand widen(const ItemBand& band, std::uint64_t margin, std::uint64_t count);

// The rectangles of the band's items in `view`, cut to it: what a press on the items hit-tests.
std::vector<Rect> band_rects(const Rect& view, float scroll, float item_height, const ItemBand& band);

}  // namespace qelt2::widgets::list
