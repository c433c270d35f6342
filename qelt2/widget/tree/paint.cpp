#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "qelt2/perf/counters.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

namespace dl = render::display_list;

bool has_area(const layout::Rect& r) { return r.width > 0 && r.height > 0; }

// The zero rectangle when the two do not overlap with a positive area.
layout::Rect intersect(const layout::Rect& a, const layout::Rect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  if (!(right - left > 0) || !(bottom - top > 0)) return {};
  return {left, top, right - left, bottom - top};
}

// Touching edges count as outside.
bool outside(const layout::Rect& cull, const layout::Rect& child) {
  return cull.x >= child.x + child.width || cull.y >= child.y + child.height || child.x >= cull.x + cull.width ||
         child.y >= cull.y + cull.height;
}

void push_bounds_clip(const Element& e, dl::DisplayList& list) {
  const auto r = e.clip_radii();
  const dl::CornerRadii radii{r[0], r[1], r[2], r[3]};
  if (std::any_of(r.begin(), r.end(), [](float radius) { return radius != 0; })) {
    list.push_clip_rounded(e.bounds(), radii);
  } else {
    list.push_clip(e.bounds());
  }
}

void count(perf::Counter counter, std::uint64_t amount = 1) {
  if (perf::enabled()) perf::add(counter, amount);
}

// One paint walk: the nodes, the list it fills, the open overlays painted each in its own turn
// and the one whose turn it is; the last frame's list to copy from, with what each slot painted
// there and whether it is painted again.
struct Walk {
  const NodeStorage& nodes;
  dl::DisplayList& list;
  std::span<const NodeId> later;
  std::optional<NodeId> turn;
  const dl::DisplayList* last;
  std::vector<PaintRecord>& records;
  const std::vector<bool>& repaint;
};

// What a subtree's painting leaves behind if it is balanced: the same level, clip and transform.
struct ListState {
  std::size_t depth;
  std::size_t clip_depth;
  std::size_t layered;
  dl::Transform transform;
  bool operator==(const ListState&) const = default;
};

ListState state_of(const dl::DisplayList& list) {
  return {list.depth(), list.clip_depth(), list.layered_commands(), list.transform()};
}

PaintRecord record_of(const Node& n, const dl::DisplayList& list, std::size_t begin, const layout::Rect& clip,
                      const layout::Rect& cull) {
  return {n.id,
          list.build(),
          begin,
          list.commands().size(),
          clip,
          cull,
          n.element->bounds(),
          list.current_clip(),
          list.transform()};
}

// The same node placed, clipped and culled as then, under the same clip and transform.
bool paints_alike(const PaintRecord& was, const PaintRecord& now) {
  return was.id == now.id && was.clip == now.clip && was.cull == now.cull && was.bounds == now.bounds &&
         was.list_clip == now.list_clip && was.transform == now.transform;
}

// The subtree's commands of the last frame, appended when they would be painted the same.
bool copied_from_last(const Walk& walk, std::uint32_t slot, const Node& n, const layout::Rect& clip,
                      const layout::Rect& cull) {
  if (walk.last == nullptr || walk.repaint[slot] || walk.list.depth() != 0) return false;
  PaintRecord& was = walk.records[slot];
  PaintRecord now = record_of(n, walk.list, walk.list.commands().size(), clip, cull);
  if (was.build != walk.last->build() || was.end > walk.last->commands().size() || !paints_alike(was, now)) {
    return false;
  }
  walk.list.append_recorded(walk.last->commands().subspan(was.begin, was.end - was.begin));
  now.end = walk.list.commands().size();
  was = now;
  return true;
}

bool painted_later(const Walk& walk, NodeId id) {
  return id != walk.turn && std::find(walk.later.begin(), walk.later.end(), id) != walk.later.end();
}

void paint_node(const Walk& walk, std::uint32_t slot, const layout::Rect& clip, const layout::Rect& cull);

// The node and its children, painted; recorded for copying when balanced.
void paint_subtree(const Walk& walk, std::uint32_t slot, const Node& n, const layout::Rect& clip,
                   const layout::Rect& cull) {
  const NodeStorage& nodes = walk.nodes;
  dl::DisplayList& list = walk.list;
  Element& e = *n.element;
  const std::size_t begin = list.commands().size();
  const ListState before = state_of(list);
  const bool clips = e.clips_children();
  const bool is_stack = std::holds_alternative<layout::hint::Stack>(n.layout_hint);
  const bool is_portal = std::holds_alternative<layout::hint::Portal>(n.layout_hint);
  const bool is_tooltip = std::holds_alternative<layout::hint::Tooltip>(n.layout_hint);
  // A tooltip's body is drawn between its anchor and its content.
  if (!is_tooltip) e.paint(list, clip);

  layout::Rect child_clip = clip;
  layout::Rect child_cull = cull;
  if (clips) {
    push_bounds_clip(e, list);
    child_clip = intersect(clip, e.bounds());
    child_cull = child_clip;
  }
  // A scroll container clips its content itself: only what lies in its viewport is in view.
  if (e.is_scroll_container()) {
    if (const layout::Rect viewport = intersect(child_cull, e.bounds()); has_area(viewport)) child_cull = viewport;
  }
  if (const layout::Point offset = e.scroll_offset(); offset.x != 0 || offset.y != 0) {
    child_cull.x += offset.x;
    child_cull.y += offset.y;
  }

  const std::size_t limit = std::min(e.max_visible_children(), n.child_slots.size());
  std::vector<std::size_t> in_view;
  if (!is_stack && !is_portal && !is_tooltip && has_area(child_cull) && e.paint_child_filter(child_cull, in_view)) {
    count(perf::Counter::dl_culled, limit - std::min(limit, in_view.size()));
    for (const std::size_t i : in_view) {
      if (i < limit) paint_node(walk, n.child_slots[i], child_clip, child_cull);
    }
  } else {
    for (std::size_t i = 0; i < limit; ++i) {
      const std::uint32_t child_slot = n.child_slots[i];
      const Node* child = nodes.at_slot(child_slot);
      const layout::Rect child_bounds = child ? child->element->bounds() : layout::Rect{};
      // Overlay content lies outside its parent's area and is never culled.
      const bool own_bounds = is_portal || (is_tooltip && i > 0);
      if (!own_bounds && has_area(child_cull) && has_area(child_bounds) && outside(child_cull, child_bounds)) {
        count(perf::Counter::dl_culled);
        continue;
      }
      if (is_stack && i > 0) list.push_barrier();
      if (is_tooltip && i == 1) e.paint(list, clip);
      if (own_bounds) {
        paint_node(walk, child_slot, child_bounds, child_bounds);
      } else {
        paint_node(walk, child_slot, child_clip, child_cull);
      }
    }
  }
  if (clips) list.pop_clip();
  e.paint_overlay(list, clip);
  // Only a balanced subtree on the bottom level can be copied as it is.
  const bool balanced = before.depth == 0 && state_of(list) == before;
  walk.records[slot] = balanced ? record_of(n, list, begin, clip, cull) : PaintRecord{};
}

// `cull` is the visible area in the coordinates of the node's children.
void paint_node(const Walk& walk, std::uint32_t slot, const layout::Rect& clip, const layout::Rect& cull) {
  count(perf::Counter::dl_visits);
  const Node* n = walk.nodes.at_slot(slot);
  if (!n || painted_later(walk, n->id)) return;
  if (!n->element->is_visible()) {
    count(perf::Counter::dl_invisible);
    return;
  }
  if (!copied_from_last(walk, slot, *n, clip, cull)) paint_subtree(walk, slot, *n, clip, cull);
}

}  // namespace

void WidgetTree::mark_repainted(bool copying) {
  paint_records_.resize(nodes_.slot_count());
  repaint_scratch_.assign(copying ? nodes_.slot_count() : 0, false);
  if (!copying) return;
  // An animating node and its ancestors paint again; every other subtree may be copied.
  for (const NodeId id : animating_) {
    for (std::optional<std::uint32_t> slot = nodes_.slot_of(id); slot && !repaint_scratch_[*slot];) {
      repaint_scratch_[*slot] = true;
      const Node* n = nodes_.at_slot(*slot);
      slot = n ? n->parent_slot : std::nullopt;
    }
  }
}

void WidgetTree::build_display_list(NodeId root_id, dl::DisplayList& list, const layout::Rect& clip,
                                    const dl::DisplayList* last) {
  const Node* n = nodes_.get(root_id);
  if (!n) return;
  mark_repainted(last != nullptr);
  Element& e = *n->element;
  const bool clips = e.clips_children();
  e.paint(list, clip);
  layout::Rect children_clip = clip;
  if (clips) {
    push_bounds_clip(e, list);
    children_clip = intersect(clip, e.bounds());
  }
  // Windows, dialogs and menus stack as they opened, the last on top, as input reaches them:
  // a menu opened over a window is not drawn under it because the window comes later in the tree.
  std::vector<NodeId> later;
  for (const OverlayEntry& entry : overlays_) {
    if (entry.from_layout) later.push_back(entry.node);
  }
  for (const std::uint32_t slot : n->child_slots) {
    paint_node({nodes_, list, later, std::nullopt, last, paint_records_, repaint_scratch_}, slot,
               children_clip, children_clip);
  }
  for (const NodeId overlay : later) {
    if (const std::optional<std::uint32_t> slot = nodes_.slot_of(overlay)) {
      paint_node({nodes_, list, later, overlay, last, paint_records_, repaint_scratch_}, *slot,
                 children_clip, children_clip);
    }
  }
  if (clips) list.pop_clip();
  e.paint_overlay(list, clip);
}

}  // namespace qelt2::widget::tree
