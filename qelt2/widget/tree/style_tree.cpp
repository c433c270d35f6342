/*
 * Gives the style pass access to nodes by slot: links to parent and children, the names and inline
 * declarations it works from, and the flags and styles it writes back. Reads come from the node or
 * its element, and the apply calls are passed on to the element. Except for holds, the accessors
 * that take a slot use its node without a check, so the slot must hold one.
 */
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {

namespace {

// classes() returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<std::string> kNoClasses;

}  // namespace

std::optional<zss::NodeSlot> WidgetTree::root_slot() const { return root_ ? nodes_.slot_of(*root_) : std::nullopt; }

std::optional<zss::NodeSlot> WidgetTree::slot_of(NodeId id) const { return nodes_.slot_of(id); }

// Freed slots are counted too, so a walk up to this number has to ask holds() about each slot.
zss::NodeSlot WidgetTree::slot_count() const { return static_cast<zss::NodeSlot>(nodes_.slot_count()); }

bool WidgetTree::holds(zss::NodeSlot slot) const { return nodes_.at_slot(slot) != nullptr; }

std::optional<zss::NodeSlot> WidgetTree::parent(zss::NodeSlot slot) const {
  const std::optional<NodeId> parent = nodes_.at_slot(slot)->parent;
  return parent ? nodes_.slot_of(*parent) : std::nullopt;
}

std::span<const zss::NodeSlot> WidgetTree::children(zss::NodeSlot slot) const {
  return nodes_.at_slot(slot)->child_slots;
}

bool WidgetTree::has_element(zss::NodeSlot slot) const { return nodes_.at_slot(slot)->element != nullptr; }

const std::vector<std::string>& WidgetTree::classes(zss::NodeSlot slot) const {
  const Element* element = nodes_.at_slot(slot)->element.get();
  return element ? element->classes() : kNoClasses;
}

std::string_view WidgetTree::type_name(zss::NodeSlot slot) const {
  const Element* element = nodes_.at_slot(slot)->element.get();
  return element ? element->type_name() : std::string_view();
}

std::span<const zss::StyleTree::Declaration> WidgetTree::inline_style(zss::NodeSlot slot) const {
  return nodes_.at_slot(slot)->inline_style;
}

bool WidgetTree::style_dirty(zss::NodeSlot slot) const { return nodes_.at_slot(slot)->style_dirty; }

void WidgetTree::clear_style_dirty(zss::NodeSlot slot) { nodes_.at_slot(slot)->style_dirty = false; }

bool WidgetTree::styled(zss::NodeSlot slot) const { return nodes_.at_slot(slot)->styled; }

void WidgetTree::set_styled(zss::NodeSlot slot, bool styled) { nodes_.at_slot(slot)->styled = styled; }

const std::shared_ptr<const zss::ComputedStyle>& WidgetTree::inherited_style(zss::NodeSlot slot) const {
  return nodes_.at_slot(slot)->inherited_style;
}

void WidgetTree::set_inherited_style(zss::NodeSlot slot, std::shared_ptr<const zss::ComputedStyle> style) {
  nodes_.at_slot(slot)->inherited_style = std::move(style);
}

// Every field is written on each call, so a margin or flex-grow dropped from the style does not
// linger from the pass before.
void WidgetTree::set_layout_style(zss::NodeSlot slot, const zss::LayoutStyle& layout) {
  Node& node = *nodes_.at_slot(slot);
  node.has_style_margin = layout.has_margin;
  const auto& edges = layout.margin;
  node.style_margin = {edges[0], edges[1], edges[2], edges[3]};
  node.flex_grow = layout.flex_grow;
}

// This and the apply calls below need an element, so has_element() must be true for the slot.
void WidgetTree::reset_style(zss::NodeSlot slot) { nodes_.at_slot(slot)->element->reset_style(); }

void WidgetTree::apply_style(zss::NodeSlot slot, const zss::ComputedStyle& style) {
  nodes_.at_slot(slot)->element->apply_style(style);
}

void WidgetTree::apply_effects(zss::NodeSlot slot, const zss::ComputedStyle& style, const zss::StateStyles& states) {
  nodes_.at_slot(slot)->element->apply_effects(style, states);
}

void WidgetTree::apply_animation(zss::NodeSlot slot, const zss::ComputedStyle& style, const zss::StyleSheet& sheet) {
  nodes_.at_slot(slot)->element->apply_animation(style, sheet);
}

// The node keeps its own copy of the hint, which goes stale when the element's hint changes, until
// this is called.
void WidgetTree::refresh_layout_hint(zss::NodeSlot slot) {
  Node& node = *nodes_.at_slot(slot);
  node.layout_hint = node.element->layout_hint();
}

}  // namespace qelt2::widget::tree
