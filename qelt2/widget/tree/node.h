#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/inline_style.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_hint.h"

namespace qelt2::widget::tree {

// One mounted element with its links, its own declarations and what the passes copy out of it.
// What layout reads of every node comes first, so a pass over a tree larger than the caches
// loads the first two of the four cache lines of each node; the rest is read by style, input
// and the developer tools.
struct alignas(64) Node {
  std::unique_ptr<Element> element;
  NodeId id = 0;
  layout::LayoutHint layout_hint;
  // The children's slot indices, in the same order as `children`, so walks need no map look-up.
  std::vector<std::uint32_t> child_slots;
  std::vector<NodeId> children;
  // Taken from the computed style by the style step; layout uses Element::margin without it.
  layout::Margins style_margin;
  float flex_grow = 0;
  bool has_style_margin = false;
  // Whether the last computed style had any property.
  bool styled = false;
  bool style_dirty = true;
  std::optional<NodeId> parent;
  // The parent's slot, so walks up the tree need no map look-up while it agrees with `parent`.
  std::optional<std::uint32_t> parent_slot;
  InlineStyle inline_style;
  // The type of the widget that built the element; reconciliation reuses a node only for it.
  std::type_index widget_type = typeid(void);
  // The inheritable part of the last computed style, what the node's children inherit; kept
  // between style passes so a child restyled under a clean parent inherits the same values.
  std::shared_ptr<const zss::ComputedStyle> inherited_style = nullptr;
  // A name for people reading the tree (the developer tools show it); none unless set.
  std::optional<std::string> label = std::nullopt;
};

}  // namespace qelt2::widget::tree
