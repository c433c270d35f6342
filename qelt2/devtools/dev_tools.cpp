/*
 * Turns pointer events and shortcuts into changes of the inspector's state, reading the widget
 * tree without changing it. handle_event passes each event on by type; a press is tested against
 * the resize grip, then the tab strip, then the active tab's content. Rows are not stored: clicks,
 * hovering and scroll limits work them out anew from the tree and `expanded`. handle_event does
 * not check `open` or the panel zone, so its caller has to.
 */
#include "qelt2/devtools/dev_tools.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "qelt2/devtools/element_rows.h"

namespace qelt2::devtools {
namespace {

using widget::InputEvent;
using widget::tree::WidgetTree;

constexpr float MIN_PANEL_WIDTH = 250;
constexpr float MAX_PANEL_WIDTH = 600;
constexpr float STYLES_SCROLL_LIMIT = 2000;

// A negative delta scrolls down. Content shorter than the view gives a negative limit, which is
// raised to 0 because std::clamp needs its lower bound not to exceed the upper.
float scrolled(float offset, float delta, float limit) { return std::clamp(offset - delta, 0.0f, std::max(limit, 0.0f)); }

}  // namespace

void DevTools::expand_to_depth(const WidgetTree& tree, NodeId node, int depth, int max_depth) {
  if (depth >= max_depth) return;
  const widget::tree::Node* n = tree.node(node);
  // Leaves are not recorded, so `expanded` gets just nodes that have something to list.
  if (!n || n->children.empty()) return;
  expanded.insert(node);
  for (const NodeId child : n->children) expand_to_depth(tree, child, depth + 1, max_depth);
}

void DevTools::expand_if_empty(const WidgetTree& tree) {
  // With a limit of 4, nodes at depths 0 to 3 are expanded. A set the user has emptied by
  // collapsing is filled again too.
  if (expanded.empty() && tree.root()) expand_to_depth(tree, *tree.root(), 0, 4);
}

void DevTools::toggle_open(const WidgetTree& tree) {
  open = !open;
  if (open) {
    expand_if_empty(tree);
  } else {
    picking = false;
    hovered.reset();
    resizing = false;
  }
}

void DevTools::toggle_picking() {
  if (!open) return;
  picking = !picking;
  if (!picking) hovered.reset();
}

void DevTools::hover_at(const WidgetTree& tree, float x, float y) {
  if (open && picking) hovered = pick_element(tree, x, y);
}

void DevTools::pick_at(const WidgetTree& tree, float x, float y) {
  // A click that finds nothing keeps the earlier selection but still ends picking.
  if (const auto found = pick_element(tree, x, y)) {
    selected = found;
    const widget::tree::Node* node = tree.node(*found);
    // Climbs to the root so that the selected row is reachable in the list. The element itself is
    // not expanded.
    for (std::optional<NodeId> up = node ? node->parent : std::nullopt; up;) {
      expanded.insert(*up);
      const widget::tree::Node* parent = tree.node(*up);
      up = parent ? parent->parent : std::nullopt;
    }
  }
  picking = false;
  hovered.reset();
}

void DevTools::handle_event(const InputEvent& event, const WidgetTree& tree, float width, float height) {
  // Event kinds without a branch here are ignored.
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, InputEvent::MouseMove>) {
          mouse_move(e, tree, width, height);
        } else if constexpr (std::is_same_v<E, InputEvent::MouseDown>) {
          mouse_down(e, tree, width, height);
        } else if constexpr (std::is_same_v<E, InputEvent::MouseUp>) {
          if (e.button == widget::MouseButtonKind::Left) resizing = false;
        } else if constexpr (std::is_same_v<E, InputEvent::MouseWheel>) {
          wheel(e, tree, height);
        }
      },
      event.kind);
}

void DevTools::mouse_move(const InputEvent::MouseMove& move, const WidgetTree& tree, float width, float height) {
  const float x = move.position.x;
  const float y = move.position.y;
  if (resizing) {
    // The grip is on the left edge, so moving left widens the panel. The width is computed from
    // the start of the drag, not the last move: started at 451 with width 350, a move to 401 gives
    // 451 - 401 + 350 = 400.
    panel_width = std::clamp(drag_start_x - x + drag_start_width, MIN_PANEL_WIDTH, MAX_PANEL_WIDTH);
  } else if (active_tab == Tab::Elements && y >= CONTENT_TOP && y <= height && x >= panel_x(width) + 8) {
    const auto row = row_at(*this, tree, x, y, width);
    tree_hover = row ? std::optional<NodeId>(row->node) : std::nullopt;
  } else {
    tree_hover.reset();
  }
}

void DevTools::mouse_down(const InputEvent::MouseDown& down, const WidgetTree& tree, float width, float height) {
  if (down.button != widget::MouseButtonKind::Left) return;
  const float x = down.position.x;
  const float y = down.position.y;
  const float px = panel_x(width);
  // Must come before the tab test, since the two areas overlap between px and px + 2.
  if (x >= px - 4 && x <= px + 2) {
    resizing = true;
    drag_start_x = x;
    drag_start_width = panel_width;
    return;
  }
  if (x >= px && x <= px + panel_width && y >= 0 && y <= TAB_HEIGHT) {
    // Four equal tabs: at width 350 each takes 87.5, so 100 from the edge gives index 1, Styles.
    // The exact right edge gives 4, which is no tab. The cast relies on the numbering of Tab.
    const auto index = static_cast<int>((x - px) / (panel_width * 0.25f));
    if (index < 4) active_tab = static_cast<Tab>(index);
    return;
  }
  const bool in_content = x >= px + 8 && x <= px + panel_width - 8 && y >= CONTENT_TOP && y <= height;
  if (!in_content) return;
  // Above 51 is the log's header, which pauses and resumes recording.
  if (active_tab == Tab::Events && y < 51) {
    events_paused = !events_paused;
  } else if (active_tab == Tab::Elements) {
    press_elements_tab(tree, x, y, width);
  }
}

void DevTools::press_elements_tab(const WidgetTree& tree, float x, float y, float width) {
  // The banner scrolls with the rows, so its lower edge moves up by tree_scroll. Pressing it
  // cancels picking.
  if (picking && y < 55 - tree_scroll) {
    picking = false;
    return;
  }
  const auto row = row_at(*this, tree, x, y, width);
  if (!row) return;
  if (row->on_marker) {
    // erase returns 0 when the node was not expanded, so this line toggles it.
    if (!expanded.erase(row->node)) expanded.insert(row->node);
  } else {
    selected = row->node;
  }
}

void DevTools::wheel(const InputEvent::MouseWheel& wheel, const WidgetTree& tree, float height) {
  const float visible = height - CONTENT_TOP;
  switch (active_tab) {
    case Tab::Elements: {
      const std::size_t rows = tree.root() ? row_count(*this, tree, *tree.root()) : 0;
      // The limit is the content height minus the visible height, with the banner counted while it
      // is shown. Rows are recounted on each wheel event because expansion changes them.
      const float limit = (picking ? PICKER_BANNER : 0) + ROW_HEIGHT * static_cast<float>(rows) - visible;
      tree_scroll = scrolled(tree_scroll, wheel.delta, limit);
      break;
    }
    case Tab::Styles:
      // The styles' height is not measured; a fixed limit stands in for it.
      if (selected) styles_scroll = scrolled(styles_scroll, wheel.delta, STYLES_SCROLL_LIMIT);
      break;
    case Tab::Profiler:
      break;
    case Tab::Events:
      events_scroll = scrolled(events_scroll, wheel.delta, ROW_HEIGHT * static_cast<float>(events.size()) + 23 - visible);
      break;
  }
}

void DevTools::push_frame_stats(const FrameStats& stats) { frames.push(stats); }

void DevTools::push_event_record(EventRecord record) {
  if (!events_paused) events.push(std::move(record));
}

}  // namespace qelt2::devtools
