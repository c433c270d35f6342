/*
 * Fetches provider items ahead of the scroll and drops those left far behind, so that small
 * scrolls cost no fetch.
 */
#include "qelt2/widgets/list/item_cache.h"

#include "qelt2/core/saturating.h"

namespace qelt2::widgets::list {

void ItemCache::refresh(const ProvidedItems& items, const ItemBand& visible, std::uint64_t margin) {
  const ItemBand needed = widen(visible, margin, items.count);
  if (needed.first >= window_.first && needed.last <= window_.last) return;
  const ItemBand kept = widen(visible, saturating_add(margin, margin), items.count);
  std::erase_if(items_, [&](const auto& entry) { return entry.first < kept.first || entry.first >= kept.last; });
  for (std::uint64_t i = needed.first; i < needed.last && items.fetch; ++i) {
    if (!items_.contains(i)) items_.emplace(i, (*items.fetch)(i));
  }
  // Only one margin is fetched but two are recorded: with 0..11 visible and margin 5, items 0..16
  // are held and the window is 0..21. A later band with that margin passes the early return only
  // while its visible end is at most 16, so its visible items are held.
  window_ = kept;
}

const ListItem* ItemCache::find(std::uint64_t index) const {
  const auto found = items_.find(index);
  return found == items_.end() ? nullptr : &found->second;
}

void ItemCache::clear() {
  items_.clear();
  window_ = {};
}

}  // namespace qelt2::widgets::list
