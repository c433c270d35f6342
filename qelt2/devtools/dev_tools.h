#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "qelt2/core/node_id.h"
#include "qelt2/devtools/frame_stats.h"
#include "qelt2/devtools/ring.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::render::display_list {
class DisplayList;
}
namespace qelt2::zss {
struct StyleSheet;
}

namespace qelt2::devtools {

enum class Tab : std::uint8_t { Elements = 0, Styles = 1, Profiler = 2, Events = 3 };

// The inspector drawn over the right edge of the window: its selection, expansion, scroll and
// panel state and its two histories. It reads the tree and never changes it. UI thread only.
struct DevTools {
  static constexpr std::size_t FRAME_CAPACITY = 240;
  static constexpr std::size_t EVENT_CAPACITY = 200;

  std::optional<NodeId> selected;
  std::optional<NodeId> tree_hover;
  std::optional<NodeId> hovered;
  Ring<FrameStats> frames{FRAME_CAPACITY};
  Ring<EventRecord> events{EVENT_CAPACITY};
  std::unordered_set<NodeId, widget::tree::NodeIdHash> expanded;
  float panel_width = 350;
  float tree_scroll = 0;
  float styles_scroll = 0;
  float events_scroll = 0;
  float drag_start_x = 0;
  float drag_start_width = 0;
  bool open = false;
  bool picking = false;
  bool events_paused = false;
  bool resizing = false;
  Tab active_tab = Tab::Elements;

  // Lists the node's children down to `max_depth` levels.
  void expand_to_depth(const widget::tree::WidgetTree& tree, NodeId node, int depth, int max_depth);
  // The first paint of an empty expansion lists the tree four levels deep.
  void expand_if_empty(const widget::tree::WidgetTree& tree);
  // F12: closing ends picking, hovering and resizing.
  void toggle_open(const widget::tree::WidgetTree& tree);
  // Ctrl+Alt+C while open; turning it off clears the viewport hover.
  void toggle_picking();
  void hover_at(const widget::tree::WidgetTree& tree, float x, float y);
  // The picker click: selects the element under the point and lists its ancestors; ends picking.
  void pick_at(const widget::tree::WidgetTree& tree, float x, float y);
  // One pointer event inside the panel's zone, with the window's logical size.
  void handle_event(const widget::InputEvent& event, const widget::tree::WidgetTree& tree, float width,
                    float height);
  void push_frame_stats(const FrameStats& stats);
  // Dropped while the log is paused.
  void push_event_record(EventRecord record);
  // The highlights and the panel over the frame, in their own layer.
  void paint(render::display_list::DisplayList& list, const widget::tree::WidgetTree& tree,
             const zss::StyleSheet& sheet) const;

  // The left edge of the panel in a window of this width.
  float panel_x(float window_width) const { return window_width - panel_width; }
  // True when the pointer is over the panel or its resize grip.
  bool in_panel_zone(float x, float window_width) const { return x >= panel_x(window_width) - 4; }

 private:
  void mouse_move(const widget::InputEvent::MouseMove& move, const widget::tree::WidgetTree& tree, float width,
                  float height);
  void mouse_down(const widget::InputEvent::MouseDown& down, const widget::tree::WidgetTree& tree, float width,
                  float height);
  void wheel(const widget::InputEvent::MouseWheel& wheel, const widget::tree::WidgetTree& tree, float height);
  void press_elements_tab(const widget::tree::WidgetTree& tree, float x, float y, float width);
};

}  // namespace qelt2::devtools
