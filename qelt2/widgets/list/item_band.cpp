#include "qelt2/widgets/list/item_band.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::widgets::list {

ItemBand visible_band(float scroll, float height, float item_height, std::uint64_t count) {
  if (!(item_height > 0)) return {};
  const auto first = saturating_cast<std::uint64_t>(std::floor(scroll / item_height));
  const auto below = saturating_cast<std::uint64_t>(std::floor((height + scroll) / item_height));
  const std::uint64_t last = std::min(count, saturating_add<std::uint64_t>(below, 1));
  return {std::min(first, last), last};
}

ItemBand widen(const ItemBand& band, std::uint64_t margin, std::uint64_t count) {
  return {saturating_sub(band.first, margin), std::min(count, saturating_add(band.last, margin))};
}

}  // namespace qelt2::widgets::list
