#pragma once

// The items a provider gave for the band around the visible ones. It is refilled only when
// the band leaves the window last recorded, and then keeps no item beyond twice the margin.

#include <cstdint>
#include <unordered_map>

#include "qelt2/widgets/list/item_band.h"
#include "qelt2/widgets/list/list_item.h"

namespace qelt2::widgets::list {

class ItemCache {
 public:
  // Makes sure the visible items and `margin` items on each side are fetched.
  void refresh(const ProvidedItems& items, const ItemBand& visible, std::uint64_t margin);
  const ListItem* find(std::uint64_t index) const;
  void clear();

  ItemBand window() const { return window_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::unordered_map<std::uint64_t, ListItem> items_;
  ItemBand window_;
};

}  // namespace qelt2::widgets::list
