#pragma once

// What a list view shows: its items, given as a list or by a function asked for one index at
// a time, and how clicks select them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/widgets/child_widgets.h"

namespace qelt2::widgets::list {

struct ListItem {
  std::string title;
  std::optional<std::string> subtitle{};
  // A glyph of the application's icon font.
  std::optional<std::string> icon{};
  std::optional<std::string> trailing{};
  bool disabled = false;
  bool operator==(const ListItem&) const = default;
};

// Called on the UI thread with an index below the provider's count.
using ItemProvider = std::shared_ptr<const std::function<ListItem(std::uint64_t)>>;

struct StaticItems {
  std::vector<ListItem> items;
};
struct ProvidedItems {
  std::uint64_t count = 0;
  ItemProvider fetch;
};
using ListItems = std::variant<StaticItems, ProvidedItems>;

enum class SelectionMode : std::uint8_t { None = 0, Single = 1, Multiple = 2 };

// Turns one item (its index, whether it is selected and hovered) into the widget of its row.
using RowBuilder =
    std::shared_ptr<const std::function<WidgetPtr(const ListItem&, std::uint64_t, bool selected, bool hovered)>>;

template <class F>
ItemProvider make_provider(F fetch) {
  return std::make_shared<const std::function<ListItem(std::uint64_t)>>(std::move(fetch));
}
template <class F>
RowBuilder make_row_builder(F build) {
  return std::make_shared<const std::function<WidgetPtr(const ListItem&, std::uint64_t, bool, bool)>>(
      std::move(build));
}

}  // namespace qelt2::widgets::list
