/*
 * Moves the keyboard focus, either along the focus order or to what a press hits. The focus is
 * held in several places that have to agree: the focus order's index, the tree's focused node and
 * the accessibility tree, while the elements learn of it by events. The old element is told of its
 * loss before the new one hears of its gain. For a press, focus_at_point asks press_target, which
 * searches overlays and then the tree through find_focusable_at.
 */
#include "qelt2/app/handler/app_handler.h"

#include "qelt2/widget/input_event.h"

namespace qelt2::app::handler {
namespace {

using widget::InputEvent;

// Text inputs and combo boxes qualify by role, other elements only if they ask for it; an element
// that is disabled or has no accessibility information never does.
bool click_focusable(const widget::Element& element) {
  const std::optional<widget::A11yInfo> info = element.accessibility();
  if (!info || info->disabled) return false;
  return info->role == widget::A11yRole::TextInput || info->role == widget::A11yRole::ComboBox || element.takes_focus_on_press();
}

bool inside(const widget::tree::layout::Rect& r, Point p) {
  // The right and bottom edges are outside: with x 10 and width 20, 10 is inside and 30 is not, so
  // neighbours never share a point.
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

std::optional<NodeId> AppHandler::find_focusable_at(NodeId id, Point point) const {
  const widget::tree::Node* node = tree->node(id);
  if (!node) return std::nullopt;
  const widget::Element& element = *node->element;
  // A portal is neither hit-tested nor scrolled: its children are searched with the point
  // unchanged. For other nodes a miss rules out the whole subtree, and the scroll offset is added
  // for the children: y 50 in a list scrolled by 200 becomes 250.
  if (!std::holds_alternative<widget::tree::layout::hint::Portal>(node->layout_hint)) {
    if (!element.is_visible() || !element.hit_test(point.x, point.y)) return std::nullopt;
    const auto offset = element.scroll_offset();
    point = {point.x + offset.x, point.y + offset.y};
  }
  // Backwards, so that the later of two overlapping siblings wins. The node itself comes after its
  // children, so the innermost match is found first.
  for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
    if (std::optional<NodeId> found = find_focusable_at(*child, point)) return found;
  }
  if (click_focusable(element)) return id;
  return std::nullopt;
}

void AppHandler::move_focus(bool backwards) {
  const std::optional<NodeId> old = focus_order.current();
  const std::optional<NodeId> next = backwards ? focus_order.focus_prev() : focus_order.focus_next();
  if (!next) return;
  // With a single entry in the order, next can equal old; the element then gets no FocusLost.
  if (old && old != next) tree->deliver_event(*old, InputEvent{InputEvent::FocusLost{}});
  tree->deliver_event(*next, InputEvent{InputEvent::FocusGained{}});
  tree->input().focused = next;
  a11y.set_focus(*next);
  a11y_dirty = true;
  apply_input_requests();
  request_redraw();
}

std::optional<NodeId> AppHandler::press_target(Point point, bool& keep_focus) const {
  // The last overlay is asked first. A modal one ends the walk, so overlays before it in the list
  // are not considered. The caller must have checked that root is set.
  for (auto entry = tree->overlays().rbegin(); entry != tree->overlays().rend(); ++entry) {
    if (entry->modal) {
      if (std::optional<NodeId> found = find_focusable_at(entry->node, point)) return found;
      return find_focusable_at(*root, point);
    }
    if (inside(entry->rect, point)) {
      // A field of an in-app window takes the focus; elsewhere in a pop-up (its list) the field
      // that opened it keeps the focus.
      if (std::optional<NodeId> found = find_focusable_at(entry->node, point)) return found;
      // Tells the caller that this empty result means "leave the focus alone", not "nothing was
      // hit", which would clear it.
      keep_focus = true;
      return std::nullopt;
    }
  }
  return find_focusable_at(*root, point);
}

void AppHandler::focus_at_point(Point point) {
  const std::optional<NodeId> old = focus_order.current();
  if (!root) return;
  bool keep_focus = false;
  const std::optional<NodeId> target = press_target(point, keep_focus);
  if (keep_focus) return;
  if (!target) {
    if (old) tree->deliver_event(*old, InputEvent{InputEvent::FocusLost{}});
    focus_order.current_index.reset();
    tree->input().focused.reset();
    a11y_dirty = true;
    return;
  }
  if (old == target) return;
  if (old) tree->deliver_event(*old, InputEvent{InputEvent::FocusLost{}});
  auto found = std::find(focus_order.order.begin(), focus_order.order.end(), *target);
  // The order can lag behind the tree, so it is rebuilt once; the search is repeated because the
  // refresh may invalidate the iterator.
  if (found == focus_order.order.end()) {
    focus_order.refresh(*tree, *root);
    found = std::find(focus_order.order.begin(), focus_order.order.end(), *target);
  }
  if (found != focus_order.order.end()) focus_order.current_index = static_cast<std::size_t>(found - focus_order.order.begin());
  // Set before the event, so the target already counts as focused while it handles FocusGained.
  tree->input().focused = target;
  tree->deliver_event(*target, InputEvent{InputEvent::FocusGained{}});
  a11y.set_focus(*target);
  a11y_dirty = true;
}

}  // namespace qelt2::app::handler
