#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/inline_style.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_hint.h"

namespace qelt2::widget::tree {

// One mounted element with its links, its own declarations and what the passes copy out of it.
struct Node {
  std::optional<NodeId> parent;
  // The parent's slot, so walks up the tree need no map look-up while it agrees with `parent`.
  std::optional<std::uint32_t> parent_slot;
  std::vector<NodeId> children;
  // The children's slot indices, in the same order, so walks need no map look-up.
  std::vector<std::uint32_t> child_slots;
  InlineStyle inline_style;
  layout::LayoutHint layout_hint;
  std::unique_ptr<Element> element;
  NodeId id = 0;
  // The type of the widget that built the element; reconciliation reuses a node only for it.
  std::type_index widget_type;
  // Taken from the computed style by the style step; layout uses Element::margin without it.
  layout::Margins style_margin;
  float flex_grow = 0;
  bool has_style_margin = false;
  // The inheritable part of the last computed style, what the node's children inherit; kept
  // between style passes so a child restyled under a clean parent inherits the same values.
  std::shared_ptr<const zss::ComputedStyle> inherited_style = nullptr;
  // Whether the last computed style had any property.
  bool styled = false;
  bool style_dirty = true;
  // A name for people reading the tree (the developer tools show it); none unless set.
  std::optional<std::string> label = std::nullopt;
};

}  // namespace qelt2::widget::tree
