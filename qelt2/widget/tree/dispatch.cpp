/*
 * Takes one input event and finds the nodes that get it. Pointer events try the overlays from the
 * top down, then the tree under the point; other events go to an open modal, the focus chain or,
 * with neither, the whole tree. deliver_event builds a context, runs the handler and has its
 * requests applied, while drop targets get only their dirty bits applied. The pressed, captured,
 * hovered and focused ids in input_ outlive one event and may name removed nodes, so they are
 * looked up again before use.
 */
#include <algorithm>
#include <utility>

#include "qelt2/perf/counters.h"
#include "qelt2/widget/tree/widget_tree.h"

// Input dispatch: routing, hover, capture and bubbling. Scroll offsets move points into a
// scrolled node's content, so every recipient sees the event in its own coordinates.

namespace qelt2::widget::tree {
namespace {

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// Right and bottom edges are excluded, so a point on the border of two touching rectangles lies in
// one of them only.
bool inside(const layout::Rect& r, Point p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// The event as seen under `offset`: the same object when there is nothing to shift.
const InputEvent& shifted(const InputEvent& event, Point offset, std::optional<InputEvent>& storage) {
  if (offset.x == 0 && offset.y == 0) return event;
  // The result refers into storage, so the caller's optional must live until the delivery is over.
  return storage.emplace(event.translated(offset.x, offset.y));
}

// Each type listed must carry a position, because dispatch_event dereferences it unchecked.
// DoubleClick is absent since it is routed before this test.
bool is_pointer_event(const InputEvent& e) {
  return e.is<InputEvent::MouseDown>() || e.is<InputEvent::MouseMove>() || e.is<InputEvent::MouseUp>() ||
         e.is<InputEvent::MouseWheel>() || e.is<InputEvent::TouchStart>() || e.is<InputEvent::TouchMove>() ||
         e.is<InputEvent::TouchEnd>() || e.is<InputEvent::DragStart>() || e.is<InputEvent::DragMove>() ||
         e.is<InputEvent::DragEnter>() || e.is<InputEvent::Drop>();
}

// Typed text and compositions: only a focused node may take them.
bool is_text_input(const InputEvent& e) {
  return e.is<InputEvent::CharInput>() || e.is<InputEvent::ImePreedit>() || e.is<InputEvent::ImeCommit>() ||
         e.is<InputEvent::ImeReplace>();
}

}  // namespace

bool WidgetTree::dispatch_event(NodeId root_id, const InputEvent& event) {
  // The cursor belongs to one event: unless a handler asks again, none is set afterwards.
  input_.cursor.reset();
  if (event.is<InputEvent::MouseDown>()) input_.pressed.reset();
  if (event.is<InputEvent::DoubleClick>()) {
    // A double click belongs to the node that took the preceding press, wherever the point lies
    // now. If neither that node nor its ancestors take it, it is not offered elsewhere.
    if (input_.pressed && nodes_.get(*input_.pressed)) return bubble_from_pressed(event);
    return dispatch_pointer(root_id, event);
  }
  if (!is_pointer_event(event)) return route_other(root_id, event);
  const bool handled = route_pointer(root_id, event, *event.position());
  // Cleared only after routing, which needs the capture to find its receiver, and cleared even
  // when an overlay took the release.
  if (event.is<InputEvent::MouseUp>()) input_.pointer_capture.reset();
  return handled;
}

// A pressed node that ignores the double click (a map that only pans) leaves it to the node
// around it (the pane that toggles its size).
bool WidgetTree::bubble_from_pressed(const InputEvent& event) {
  for (std::optional<NodeId> id = input_.pressed; id;) {
    const Node* n = nodes_.get(*id);
    if (!n) return false;
    // Read before delivery, because the handler may remove the node and n must not be used
    // afterwards.
    const std::optional<NodeId> parent = n->parent;
    std::optional<InputEvent> storage;
    if (deliver_event(*id, shifted(event, ancestor_scroll_offset(*id), storage))) return true;
    id = parent;
  }
  return false;
}

bool WidgetTree::route_pointer(NodeId root_id, const InputEvent& event, Point position) {
  // A copy, since handlers can add or remove overlays while the loop runs. Later entries lie on
  // top, hence the reverse order.
  const std::vector<OverlayEntry> entries = overlays_;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const bool takes = entry->modal || inside(entry->rect, position);
    // A modal takes each pointer event and a pop-up only those inside its rectangle. For a press
    // outside, a pop-up is told, but the search goes on to what lies below.
    if (!takes && !event.is<InputEvent::MouseDown>()) continue;
    // The overlay now covers the tree, so nodes hovered before must learn that the pointer left
    // them.
    if (takes && event.is<InputEvent::MouseMove>()) unhover_all();
    std::optional<InputEvent> storage;
    // A press outside a pop-up still reaches it, so that it can close.
    const bool handled = dispatch_pointer(entry->node, shifted(event, ancestor_scroll_offset(entry->node), storage));
    if (takes) return handled;
  }
  if (event.is<InputEvent::MouseMove>()) return track_hover(root_id, position);
  // The node that took the press gets the release first, even with the pointer elsewhere, so it
  // can end its pressed state. If it declines, the release bubbles from the point as usual.
  if (event.is<InputEvent::MouseUp>() && input_.pointer_capture && nodes_.get(*input_.pointer_capture)) {
    const NodeId captured = *input_.pointer_capture;
    std::optional<InputEvent> storage;
    if (deliver_event(captured, shifted(event, ancestor_scroll_offset(captured), storage))) return true;
  }
  return bubble(root_id, event, position);
}

void WidgetTree::unhover_all() {
  // The list is emptied before any handler runs. Each node then gets a move to (-1, -1), the same
  // for all, with no scroll shift.
  const std::vector<NodeId> old = std::exchange(input_.hovered, {});
  const InputEvent away{InputEvent::MouseMove{{-1, -1}}};
  for (const NodeId id : old) deliver_event(id, away);
}

bool WidgetTree::track_hover(NodeId root_id, Point position) {
  // This buffer and the old hover list trade places at the end, so repeated moves reuse their
  // memory.
  std::vector<NodeId> path = std::move(spare_path_);
  path.clear();
  hit_path(root_id, position, path);
  std::vector<NodeId> old = std::exchange(input_.hovered, {});
  path_set_.clear();
  path_set_.insert(path.begin(), path.end());

  bool handled = false;
  // Nodes the pointer has left also get the move, with a point now outside them, so they can drop
  // their hover look. They come before the nodes on the new path.
  for (const NodeId id : old) {
    if (!path_set_.contains(id)) send_pointer_move(id, position, handled);
  }
  // The path is a parent chain from the root, so each offset extends the one above it.
  Point offset = path.empty() ? Point{} : ancestor_scroll_offset(path.front());
  for (const NodeId id : path) {
    handled |= deliver_event(id, InputEvent{InputEvent::MouseMove{plus(position, offset)}});
    // Looked up again because the handler may have removed the node or scrolled it; the nodes
    // below get the offset as it is now.
    if (const Node* after = nodes_.get(id)) offset = plus(offset, after->element->scroll_offset());
  }
  // A captured node follows the pointer outside its bounds as well. The two checks skip it when it
  // was already served, as part of the new path or of the old one, so it gets each move once.
  if (input_.pointer_capture && !path_set_.contains(*input_.pointer_capture) &&
      std::find(old.begin(), old.end(), *input_.pointer_capture) == old.end()) {
    send_pointer_move(*input_.pointer_capture, position, handled);
  }
  input_.hovered = std::move(path);
  spare_path_ = std::move(old);
  return handled;
}

void WidgetTree::send_pointer_move(NodeId id, Point point, bool& handled) {
  if (!nodes_.get(id)) return;
  const Point offset = ancestor_scroll_offset(id);
  if (deliver_event(id, InputEvent{InputEvent::MouseMove{plus(point, offset)}})) handled = true;
}

bool WidgetTree::bubble(NodeId root_id, const InputEvent& event, Point position) {
  std::vector<NodeId>& path = path_scratch_;
  path.clear();
  hit_path(root_id, position, path);
  // A node that skips events keeps them from its descendants: the path is cut just below it, and
  // it becomes the deepest receiver.
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Node* n = nodes_.get(path[i]);
    if (n && n->element->skips_events()) {
      path.resize(i + 1);
      break;
    }
  }
  // Offsets are taken before any delivery: a node's translation depends on its ancestors only.
  std::vector<Point>& offsets = offset_scratch_;
  offsets.clear();
  Point offset = path.empty() ? Point{} : ancestor_scroll_offset(path.front());
  for (const NodeId id : path) {
    offsets.push_back(offset);
    if (const Node* n = nodes_.get(id)) offset = plus(offset, n->element->scroll_offset());
  }
  // Taken out of the shared scratch before handlers run, then walked from the deepest node up to
  // the root until one takes the event.
  const std::vector<NodeId> chain = path;
  for (std::size_t i = chain.size(); i-- > 0;) {
    if (!nodes_.get(chain[i])) continue;
    std::optional<InputEvent> storage;
    if (deliver_event(chain[i], shifted(event, offsets[i], storage))) {
      if (event.is<InputEvent::MouseDown>()) {
        // Remembered for later events: the double click starts from pressed, while moves and the
        // release go to the captured node.
        input_.pressed = chain[i];
        input_.pointer_capture = chain[i];
      }
      return true;
    }
  }
  return false;
}

bool WidgetTree::route_other(NodeId root_id, const InputEvent& event) {
  // Points into overlays_, which handlers can change, so the node id is copied out before anything
  // is delivered.
  const OverlayEntry* modal = nullptr;
  for (auto entry = overlays_.rbegin(); entry != overlays_.rend(); ++entry) {
    if (entry->modal) {
      modal = &*entry;
      break;
    }
  }
  if (is_text_input(event)) return offer_text(event, modal);
  if (modal) {
    const NodeId modal_node = modal->node;
    std::optional<InputEvent> storage;
    return dispatch_pointer(modal_node, shifted(event, ancestor_scroll_offset(modal_node), storage));
  }
  // With a live focus the event stays on that node and its ancestors; if all decline, the rest of
  // the tree is not tried.
  if (input_.focused && nodes_.get(*input_.focused)) return offer_focus_chain(*input_.focused, event, std::nullopt);
  return dispatch_pointer(root_id, event);
}

// Typed text follows the focus only: an unfocused text field must not take it, and with a
// modal open the focused node must lie inside the modal. While nothing holds the focus, an
// open pop-up (its search bar) may take it, topmost first.
bool WidgetTree::offer_text(const InputEvent& event, const OverlayEntry* modal) {
  // A focus id whose node is gone counts as no focus.
  if (!input_.focused || !nodes_.get(*input_.focused)) {
    if (modal) return false;
    const std::vector<OverlayEntry> entries = overlays_;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (deliver_event(entry->node, event)) return true;
    }
    return false;
  }
  if (!modal) return offer_focus_chain(*input_.focused, event, std::nullopt);
  const NodeId modal_node = modal->node;
  // Climbs from the focused node to learn whether the modal is that node or an ancestor. If so,
  // the modal also ends the chain, so text it declines does not reach the nodes around it.
  for (std::optional<NodeId> id = input_.focused; id;) {
    if (*id == modal_node) return offer_focus_chain(*input_.focused, event, modal_node);
    const Node* n = nodes_.get(*id);
    id = n ? n->parent : std::nullopt;
  }
  return false;
}

// Offers the event to the node and then its ancestors, up to and including last, or up to the root
// when last is empty. Nothing is shifted, since the events that come here have no position.
bool WidgetTree::offer_focus_chain(NodeId from, const InputEvent& event, std::optional<NodeId> last) {
  for (std::optional<NodeId> id = from; id;) {
    const Node* n = nodes_.get(*id);
    if (!n) return false;
    const std::optional<NodeId> parent = n->parent;
    if (deliver_event(*id, event)) return true;
    if (id == last) return false;
    id = parent;
  }
  return false;
}

// Walks depth first, children before their parent and the last child first, without a hit test:
// handlers judge the position themselves. A move visits all the visible nodes it can reach, so
// hover can end anywhere, while other events stop at the first taker.
bool WidgetTree::dispatch_pointer(NodeId id, const InputEvent& event) {
  const bool is_move = event.is<InputEvent::MouseMove>();
  if (perf::enabled()) {
    perf::incr(perf::Counter::total_dispatch_visits);
    if (is_move) perf::incr(perf::Counter::dfs_visits);
  }
  const auto slot = nodes_.slot_of(id);
  const Node* n = slot ? nodes_.at_slot(*slot) : nullptr;
  if (!n || !n->element->is_visible()) return false;

  bool descendants = false;
  if (!n->element->skips_events()) {
    const std::size_t count = std::min(n->element->max_visible_children(), n->children.size());
    std::optional<InputEvent> storage;
    const InputEvent& child_event = shifted(event, n->element->scroll_offset(), storage);
    for (std::size_t i = count; i-- > 0;) {
      // Fetched anew for each child, because the previous child's handler may have removed this
      // node or shortened its child list.
      const Node* current = nodes_.at_slot(*slot);
      if (!current || i >= current->children.size()) continue;
      const bool handled = dispatch_pointer(current->children[i], child_event);
      if (is_move) {
        descendants |= handled;
      } else if (handled) {
        return true;
      }
    }
  }
  // Saved because this node's own handler may set a cursor. If a descendant handled the move, this
  // value is put back, even when it is empty.
  const std::optional<CursorIcon> from_descendants = input_.cursor;
  const bool handled = deliver_event(id, event);
  // The deepest handler's cursor wins.
  if (is_move && descendants) input_.cursor = from_descendants;
  if (handled && event.is<InputEvent::MouseDown>()) {
    input_.pressed = id;
    input_.pointer_capture = id;
  }
  return handled || descendants;
}

EventCtx WidgetTree::make_event_ctx(NodeId id) const {
  EventCtx ctx;
  ctx.node = id;
  ctx.modifiers = input_.modifiers;
  ctx.viewport_size = layout_.viewport_size;
  ctx.text_measurer = services_.text_measurer;
  ctx.clipboard = services_.clipboard;
  return ctx;
}

bool WidgetTree::deliver_event(NodeId id, const InputEvent& event) {
  Node* n = nodes_.get(id);
  if (!n) return false;
  EventCtx ctx = make_event_ctx(id);
  const bool handled = n->element->handle_event(event, ctx);
  // Passes the id and not n, which may no longer be valid once the handler has run.
  finish_delivery(id, handled, ctx);
  return handled;
}

void WidgetTree::finish_delivery(NodeId id, bool handled, EventCtx& ctx) {
  Node* n = nodes_.get(id);
  // If the handler removed its own node, all the requests in the context are dropped with it.
  if (!n) return;
  if (ctx.dirty != 0) {
    n->element->mark_dirty(ctx.dirty);
    // The node keeps a copy of its element's layout hint, which must be renewed when the handler
    // changed something that affects layout.
    if (ctx.dirty & DIRTY_LAYOUT) n->layout_hint = n->element->layout_hint();
    // A node that changed its look without taking the event (a hover ending) needs a frame too.
    input_.repaint = true;
  }
  // A node that only marked itself dirty may have started an animation too.
  const bool acted = handled || ctx.has_requests() || ctx.dirty != 0;
  if (ctx.scroll_into_view) scroll_into_view(id);
  apply_event_requests(id, ctx);
  // Comes last, so the sets reflect the node after its requests were applied.
  if (acted) refresh_node_sets(id);
}

// Undoes the shift that delivery applied: under a container scrolled by 100, a rectangle at y 150
// in the node's space is at y 50 in the window.
layout::Rect WidgetTree::to_window(NodeId id, layout::Rect rect) const {
  const Point offset = ancestor_scroll_offset(id);
  rect.x -= offset.x;
  rect.y -= offset.y;
  return rect;
}

void WidgetTree::apply_event_requests(NodeId id, EventCtx& ctx) {
  if (ctx.overlay) {
    const layout::Rect rect = to_window(id, ctx.overlay->rect);
    // A node has one overlay at most from here on; asking again replaces the old one and puts the
    // new one on top.
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.node == id; });
    overlays_.push_back(OverlayEntry{.rect = rect, .node = id, .modal = ctx.overlay->modal, .from_layout = false});
  }
  if (ctx.ime) {
    input_.ime_request = *ctx.ime;
    input_.ime_request->area = to_window(id, ctx.ime->area);
    // Text from an earlier request must not go with this one. The next line then stores the text
    // this handler supplied, so the order of the two matters.
    input_.ime_text.reset();
  }
  if (ctx.ime_text) input_.ime_text = std::move(ctx.ime_text);
  if (ctx.repaint) input_.repaint = true;
  if (ctx.release_focus && input_.focused == id) input_.focused.reset();
  // Runs after the overlay was added, so a handler that asks for both ends up with none.
  if (ctx.remove_overlay) std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.node == id; });
  if (ctx.drag) {
    // The source is looked up before the drag data is moved away. A drag starting at (30, 40) on a
    // source at (10, 15) gets the grab offset (20, 25).
    const Node* source = nodes_.get(ctx.drag->data.source_id);
    const layout::Rect bounds = source ? source->element->bounds() : layout::Rect{};
    const Point start = ctx.drag->start;
    input_.drag = DragState{.data = std::move(ctx.drag->data),
                     .start = start,
                     .current = start,
                     .grab_offset = {start.x - bounds.x, start.y - bounds.y},
                     .source_bounds = bounds};
  }
  if (ctx.cursor) input_.cursor = ctx.cursor;
  input_.window_requests.merge(ctx);
}

// Offers the event to every registered target that still exists, not just until one takes it. From
// each context only the dirty bits are applied.
bool WidgetTree::send_to_drop_targets(const InputEvent& event) {
  bool any = false;
  // A copy of the ids, so a handler that changes the set does not disturb the loop.
  for (const NodeId id : std::vector<NodeId>(drop_targets_)) {
    Node* n = nodes_.get(id);
    if (!n) continue;
    std::optional<InputEvent> storage;
    EventCtx ctx = make_event_ctx(id);
    any |= n->element->handle_event(shifted(event, ancestor_scroll_offset(id), storage), ctx);
    if (ctx.dirty != 0) {
      if (Node* after = nodes_.get(id)) after->element->mark_dirty(ctx.dirty);
    }
  }
  return any;
}

// Adds up the offsets of the ancestors but not the node's own, which moves only its children. Two
// containers scrolled down by 100 and 20 give 120.
Point WidgetTree::ancestor_scroll_offset(NodeId id) const {
  Point sum;
  const Node* n = nodes_.get(id);
  for (std::optional<NodeId> parent = n ? n->parent : std::nullopt; parent;) {
    const Node* p = nodes_.get(*parent);
    if (!p) break;
    sum = plus(sum, p->element->scroll_offset());
    parent = p->parent;
  }
  return sum;
}

// Bounds are window positions of the unscrolled layout, so the node's place in the container's
// content is its distance from the content box's top: nothing of the ancestors in between adds.
void WidgetTree::scroll_into_view(NodeId id) {
  const Node* n = nodes_.get(id);
  if (!n) return;
  const layout::Rect b = n->element->bounds();
  for (std::optional<NodeId> parent = n->parent; parent;) {
    Node* a = nodes_.get(*parent);
    if (!a) return;
    if (a->element->is_scroll_container()) {
      const auto* scroll = std::get_if<layout::hint::Scroll>(&a->layout_hint);
      // With the container at y 100, a hint top of 10 and the node at y 400, the node begins at
      // 290 in the content.
      const float top = b.y - a->element->bounds().y - (scroll ? scroll->top : 0.0f);
      // A virtualised container rechecks its built rows after moving: layout, and the sets.
      if (a->element->scroll_into_view(layout::Rect{0, top, 0, b.height})) {
        a->element->mark_dirty(DIRTY_LAYOUT | DIRTY_PAINT);
        refresh_node_sets(a->id);
      }
      // Only the nearest scroll container moves; those further out are left as they are.
      return;
    }
    parent = a->parent;
  }
}

void WidgetTree::hit_path(NodeId id, Point point, std::vector<NodeId>& path) {
  if (const auto slot = nodes_.slot_of(id)) hit_path_at_slot(*slot, point, path);
}

// Appends the chain from this node down to the deepest hit and returns whether it added anything.
// On a miss the path is as it was before.
bool WidgetTree::hit_path_at_slot(std::uint32_t slot, Point point, std::vector<NodeId>& path) {
  const Node* n = nodes_.at_slot(slot);
  if (!n) return false;
  const Element& e = *n->element;
  // A miss here rules out the whole subtree, so a child reaching beyond its parent is not hit
  // there.
  if (!e.is_visible() || !e.hit_test(point.x, point.y)) return false;
  const bool pass_through = std::holds_alternative<layout::hint::Portal>(e.layout_hint()) || e.is_hit_transparent();
  const std::size_t before = path.size();
  path.push_back(n->id);

  const Point child_point = plus(point, e.scroll_offset());
  const std::size_t count = std::min(e.max_visible_children(), n->child_slots.size());
  // The answer has three cases: one named child, None for no shortcut so that all are tried, or
  // another value that means no child is tried.
  const ChildHit fast = e.child_at(child_point.x, child_point.y);
  if (const auto* child = std::get_if<child_hit::Child>(&fast)) {
    // The element named the one child there can be: the others are not tried.
    if (child->index < count && hit_path_at_slot(n->child_slots[child->index], child_point, path)) return true;
  } else if (std::holds_alternative<child_hit::None>(fast)) {
    // The topmost painted child wins.
    for (std::size_t i = count; i-- > 0;) {
      if (hit_path_at_slot(n->child_slots[i], child_point, path)) return true;
    }
  }
  // A pass-through node counts only when a child was hit. Otherwise it takes itself off the path,
  // and the caller goes on to the sibling beneath it.
  if (pass_through && path.size() == before + 1) path.pop_back();
  return path.size() > before;
}

}  // namespace qelt2::widget::tree
