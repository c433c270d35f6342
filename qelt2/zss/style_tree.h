#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/zss/value.h"

namespace qelt2::zss {

class ComputedStyle;
struct StyleSheet;

// A node's place in its tree's store; it stays put while a pass runs.
using NodeSlot = std::uint32_t;

// The state variants of a node's style, each only where it differs from the base style.
struct StateStyles {
  const ComputedStyle* hover = nullptr;
  const ComputedStyle* pressed = nullptr;
  const ComputedStyle* focus = nullptr;
  const ComputedStyle* selected = nullptr;
  const ComputedStyle* checked = nullptr;
};

// The layout values the style pass reads out of a node's base style.
struct LayoutStyle {
  bool has_margin = false;
  std::array<float, 4> margin{};
  float flex_grow = 0;
};

// A tree of nodes as the style pass and the selector matcher see it; the widget tree
// implements it. A node without an element has no classes and no type name.
class StyleTree {
 public:
  using Declaration = std::pair<std::string, StyleValue>;

  virtual ~StyleTree() = default;
  virtual std::optional<NodeSlot> root_slot() const = 0;
  virtual std::optional<NodeSlot> slot_of(NodeId id) const = 0;
  virtual NodeSlot slot_count() const = 0;
  virtual bool holds(NodeSlot slot) const = 0;
  virtual std::optional<NodeSlot> parent(NodeSlot slot) const = 0;
  virtual std::span<const NodeSlot> children(NodeSlot slot) const = 0;

  virtual bool has_element(NodeSlot slot) const = 0;
  virtual const std::vector<std::string>& classes(NodeSlot slot) const = 0;
  virtual std::string_view type_name(NodeSlot slot) const = 0;
  virtual std::span<const Declaration> inline_style(NodeSlot slot) const = 0;

  // What the pass keeps on a node from one pass to the next.
  virtual bool style_dirty(NodeSlot slot) const = 0;
  virtual void clear_style_dirty(NodeSlot slot) = 0;
  virtual bool styled(NodeSlot slot) const = 0;
  virtual void set_styled(NodeSlot slot, bool styled) = 0;
  // The inheritable part of the last computed style, what the node's children inherit.
  virtual const std::shared_ptr<const ComputedStyle>& inherited_style(NodeSlot slot) const = 0;
  virtual void set_inherited_style(NodeSlot slot, std::shared_ptr<const ComputedStyle> style) = 0;
  virtual void set_layout_style(NodeSlot slot, const LayoutStyle& layout) = 0;

  // Hands styles to the node's element; after them the node reads its layout hint again.
  virtual void reset_style(NodeSlot slot) = 0;
  virtual void apply_style(NodeSlot slot, const ComputedStyle& style) = 0;
  virtual void apply_effects(NodeSlot slot, const ComputedStyle& style, const StateStyles& states) = 0;
  virtual void apply_animation(NodeSlot slot, const ComputedStyle& style, const StyleSheet& sheet) = 0;
  virtual void refresh_layout_hint(NodeSlot slot) = 0;
};

}  // namespace qelt2::zss
