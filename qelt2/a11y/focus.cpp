/*
 * Keeps the Tab order as a flat list of node ids plus an optional index into it. Collecting walks
 * the widget tree and appends focusable nodes; stepping only moves the index, so refresh has to
 * run after the tree changes.
 */
#include "qelt2/a11y/focus.h"

#include <algorithm>
#include <cstdint>

#include "qelt2/widget/accessibility.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::a11y {
namespace {

// Button, CheckBox, RadioGroup, TextInput, SpinButton, ComboBox, List, Menu, 14, TabList, 19.
constexpr std::uint32_t kFocusableRoles = 0x8DCF8;

// The bound is tested before the shift, since shifting 32 bits by 32 or more is undefined. Role 14
// gives 0x8DCF8 >> 14 = 35, which is odd and so focusable; role 13 gives 70, which is not.
bool is_focusable(const widget::A11yInfo& info) {
  const auto role = static_cast<std::uint8_t>(info.role);
  return role < 20 && ((kFocusableRoles >> role) & 1) && !info.disabled && !info.hidden;
}

}  // namespace

void FocusOrder::collect(widget::tree::WidgetTree& tree, NodeId id) {
  const widget::tree::Node* n = tree.node(id);
  if (!n || !n->element->is_visible()) return;
  // A hidden or disabled record leaves out the node alone; its children are still visited below.
  if (const auto info = n->element->accessibility(); info && is_focusable(*info)) order.push_back(id);
  const std::vector<NodeId> children = n->children;
  for (const NodeId child : children) collect(tree, child);
}

void FocusOrder::refresh(widget::tree::WidgetTree& tree, NodeId root) {
  // The focus follows its node: after the order changes the same index may name another one.
  const std::optional<NodeId> focused = current();
  order.clear();
  collect(tree, root);
  current_index.reset();
  if (!focused) return;
  if (const auto at = std::find(order.begin(), order.end(), *focused); at != order.end()) {
    current_index = static_cast<std::size_t>(at - order.begin());
  }
}

std::optional<NodeId> FocusOrder::current() const {
  if (!current_index || *current_index >= order.size()) return std::nullopt;
  return order[*current_index];
}

std::optional<NodeId> FocusOrder::focus_next() {
  if (order.empty()) return std::nullopt;
  current_index = current_index ? (*current_index + 1) % order.size() : 0;
  return order[*current_index];
}

std::optional<NodeId> FocusOrder::focus_prev() {
  if (order.empty()) return std::nullopt;
  // No focus and index 0 both start from the size, so with three entries the result is index 2.
  const std::size_t from = current_index && *current_index != 0 ? *current_index : order.size();
  current_index = from - 1;
  return order[*current_index];
}

}  // namespace qelt2::a11y
