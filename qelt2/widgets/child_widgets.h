#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "qelt2/widget/widget.h"

namespace qelt2::widgets {

// Child widgets are shared and immutable, so widget values stay cheap to copy.
using WidgetPtr = std::shared_ptr<const widget::Widget>;

// A child widget given to a container's constructor; a value of the container's own type is
// a copy instead, so containers of their own kind are nested through `child`.
template <class W, class Container>
concept ChildWidget = std::derived_from<std::decay_t<W>, widget::Widget> && !std::same_as<std::decay_t<W>, Container>;

template <class W>
WidgetPtr share_widget(W&& widget) {
  return std::make_shared<std::decay_t<W>>(std::forward<W>(widget));
}

// A child that is shared already is taken as it is.
inline WidgetPtr share_widget(WidgetPtr widget) { return widget; }

inline std::vector<const widget::Widget*> widget_pointers(const std::vector<WidgetPtr>& children) {
  std::vector<const widget::Widget*> out;
  out.reserve(children.size());
  for (const WidgetPtr& child : children) out.push_back(child.get());
  return out;
}

inline std::vector<const widget::Widget*> widget_pointers(const WidgetPtr& child) {
  if (!child) return {};
  return {child.get()};
}

}  // namespace qelt2::widgets
