#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/geometry.h"
#include "qelt2/core/guarded.h"
#include "qelt2/core/node_id.h"
#include "qelt2/widget/clipboard.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/inline_style.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/drag_state.h"
#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_log.h"
#include "qelt2/widget/tree/layout/measure_cache.h"
#include "qelt2/widget/tree/node.h"
#include "qelt2/widget/tree/overlay.h"
#include "qelt2/widget/tree/storage.h"
#include "qelt2/widget/window_requests.h"
#include "qelt2/zss/style_tree.h"

namespace qelt2::text {
class TextMeasurer;
}
namespace qelt2::gpu {
class ImageStore;
class TileAtlas;
}

namespace qelt2::widget::tree {

using NodeIdSet = std::unordered_set<NodeId, NodeIdHash>;

// The retained tree of the window: it owns one Node per mounted element and gives each its
// NodeId. The frame passes (rebuild, style, layout, paint, input) are operations on it, and
// the sets below tell them which nodes to look at. UI thread only.
class WidgetTree final : public zss::StyleTree {
 public:
  // Mounts the element as a new node under the parent (none makes it the root) and gives its id.
  NodeId insert(std::unique_ptr<Element> element, std::optional<NodeId> parent, std::type_index widget_type,
                InlineStyle inline_style);
  // Replaces the node's declarations without marking anything dirty.
  void set_inline_style(NodeId id, InlineStyle declarations);
  // Removes the node and its descendants (descendants first). The parent's child lists are
  // left to the caller.
  void remove_subtree(NodeId id);
  // Removes every child subtree and empties the node's child lists.
  void remove_children(NodeId id);
  // Brings `animating` and `rebuild_pending` up to date for one node.
  void refresh_node_sets(NodeId id);

  // Updates an existing node in place from a widget of its type.
  void reconcile(NodeId id, const Widget& widget);
  // Brings the node's children in line with the widgets: all reused when every position keeps
  // its widget type, otherwise all new.
  void rebuild_subtree(NodeId id, const std::vector<const Widget*>& widgets);
  // Rebuilds the nodes whose signals changed and those that asked for it, in at most 8 passes;
  // true when anything was rebuilt.
  bool apply_signal_changes();

  // Routes one event into the tree: overlays first, then hover, capture and the hit path for
  // pointer events; modal, focus chain or the whole tree for the others. True when handled.
  bool dispatch_event(NodeId root, const InputEvent& event);
  // Calls one element and applies its requests; false when the node does not exist.
  bool deliver_event(NodeId id, const InputEvent& event);
  // Offers the event to the whole subtree, descendants (last child first) before the node.
  bool dispatch_pointer(NodeId id, const InputEvent& event);
  // Appends the chain of nodes under the point, outermost first.
  void hit_path(NodeId id, Point point, std::vector<NodeId>& path);
  void send_pointer_move(NodeId id, Point point, bool& handled);
  // Offers a drag event to every drop target; only their dirty bits are applied.
  bool send_to_drop_targets(const InputEvent& event);
  void apply_event_requests(NodeId id, EventCtx& ctx);
  // The sum of the scroll offsets of the node's ancestors.
  Point ancestor_scroll_offset(NodeId id) const;
  // Asks the nearest scroll-container ancestor to bring the node into view.
  void scroll_into_view(NodeId id);
  // Lays the tree out under the window's constraints and gives the root's size: invalidates
  // stale measures, measures from the root, positions every node, then refreshes the overlays.
  layout::Size layout(NodeId root_id, const layout::Constraints& constraints);
  // Sizes the node in the slot (and its children), through the measure cache.
  layout::Size measure(std::uint32_t slot, const layout::Constraints& constraints);
  layout::Size measure_row(const Node& own, const layout::Constraints& constraints, const layout::hint::Row& row);
  // The cached size of the child in the slot when it lies far outside the innermost scrolled
  // viewport (y is its top in its parent); none when it is to be measured.
  std::optional<layout::Size> skip_offscreen_child(std::uint32_t slot, float y) const;
  // Places the node at (x, y) and its subtree below it, from the cached sizes.
  void position(NodeId id, float x, float y);
  void position_row(const Node& parent, layout::CrossAlign cross, layout::MainAlign main, layout::Point content,
                    layout::Size inner, float gap, float offset_x);

  // Paints the positioned tree from the root: each visible node, its children clipped, scrolled
  // and culled, then its overlay part. The clip is the window's logical size at the origin.
  void build_display_list(NodeId root_id, render::display_list::DisplayList& list, const layout::Rect& clip);
  // The recursive step: `cull` is the visible area in the coordinates of the node's children.
  void paint_node(std::uint32_t slot, render::display_list::DisplayList& list, const layout::Rect& clip,
                  const layout::Rect& cull);
  // Draws the label of the item being dragged above everything.
  void paint_drag_preview(render::display_list::DisplayList& list) const;
  // Advances the visible elements' animations by dt; true when another frame is needed.
  bool tick_animations(std::chrono::nanoseconds dt);

  Node* node(NodeId id) { return nodes.get(id); }
  const Node* node(NodeId id) const { return nodes.get(id); }
  Element* element(NodeId id);

  std::optional<NodeId> root;
  NodeStorage nodes;
  NodeId next_id = 1;
  NodeIdSet animating;
  NodeIdSet rebuild_pending;
  NodeIdSet rebuild_roots;

  std::optional<NodeId> focused;
  std::optional<NodeId> pressed;
  std::optional<NodeId> pointer_capture;
  // The hit path of the last pointer move, root first.
  std::vector<NodeId> hovered;
  std::vector<OverlayEntry> overlays;
  std::vector<NodeId> drop_targets;
  // One entry per slot, grown on demand by the measure pass.
  std::vector<layout::MeasureCacheEntry> measure_cache;
  layout::Size viewport_size{1280, 720};
  std::optional<DragState> drag;
  // The cursor asked for during the current dispatch.
  std::optional<CursorIcon> cursor;
  Modifiers modifiers;
  WindowRequests window_requests;
  // The key of the root constraints of the last full layout.
  std::uint64_t last_layout_key = 0;
  bool layout_log_enabled = layout::layout_log_switch();
  std::uint64_t layout_log_depth = 0;
  // Counts full layouts; one mark per slot, beside the measure cache.
  std::uint64_t layout_pass = 0;
  std::vector<layout::PlacementMark> placement_marks;
  // The unbounded-height scroll views whose children are being measured, innermost last.
  std::vector<layout::ScrolledViewport> viewport_stack;

  // Space the window keeps free around the root, logical pixels.
  Insets insets;
  // Where the root was placed: the left and top insets of the last window layout.
  Point content_origin;

  // Shared services that elements take in Element::attach; set by window creation.
  std::shared_ptr<text::TextMeasurer> text_measurer;
  std::shared_ptr<Clipboard> clipboard;
  std::shared_ptr<Guarded<gpu::ImageStore>> image_store;
  std::shared_ptr<Guarded<gpu::TileAtlas>> tile_atlas;

 private:
  // The style pass's view of the nodes (style_tree.cpp).
  std::optional<zss::NodeSlot> root_slot() const override;
  std::optional<zss::NodeSlot> slot_of(NodeId id) const override;
  zss::NodeSlot slot_count() const override;
  bool holds(zss::NodeSlot slot) const override;
  std::optional<zss::NodeSlot> parent(zss::NodeSlot slot) const override;
  std::span<const zss::NodeSlot> children(zss::NodeSlot slot) const override;
  bool has_element(zss::NodeSlot slot) const override;
  const std::vector<std::string>& classes(zss::NodeSlot slot) const override;
  std::string_view type_name(zss::NodeSlot slot) const override;
  std::span<const Declaration> inline_style(zss::NodeSlot slot) const override;
  bool style_dirty(zss::NodeSlot slot) const override;
  void clear_style_dirty(zss::NodeSlot slot) override;
  bool styled(zss::NodeSlot slot) const override;
  void set_styled(zss::NodeSlot slot, bool styled) override;
  const std::shared_ptr<const zss::ComputedStyle>& inherited_style(zss::NodeSlot slot) const override;
  void set_inherited_style(zss::NodeSlot slot, std::shared_ptr<const zss::ComputedStyle> style) override;
  void set_layout_style(zss::NodeSlot slot, const zss::LayoutStyle& layout) override;
  void reset_style(zss::NodeSlot slot) override;
  void apply_style(zss::NodeSlot slot, const zss::ComputedStyle& style) override;
  void apply_effects(zss::NodeSlot slot, const zss::ComputedStyle& style, const zss::StateStyles& states) override;
  void apply_animation(zss::NodeSlot slot, const zss::ComputedStyle& style, const zss::StyleSheet& sheet) override;
  void refresh_layout_hint(zss::NodeSlot slot) override;

  void rebuild_node(NodeId id);
  NodeId mount(const Widget& widget, NodeId parent);
  bool route_pointer(NodeId root, const InputEvent& event, Point position);
  bool route_other(NodeId root, const InputEvent& event);
  bool track_hover(NodeId root, Point position);
  bool bubble(NodeId root, const InputEvent& event, Point position);
  bool offer_focus_chain(NodeId from, const InputEvent& event, std::optional<NodeId> last);
  bool offer_text(const InputEvent& event, const OverlayEntry* modal);
  bool hit_path_at_slot(std::uint32_t slot, Point point, std::vector<NodeId>& path);
  void unhover_all();
  EventCtx make_event_ctx(NodeId id) const;
  void finish_delivery(NodeId id, bool handled, EventCtx& ctx);

  // Scratch lists of the pointer passes, kept so that moves do not allocate.
  std::vector<NodeId> path_scratch_;
  std::vector<NodeId> spare_path_;
  std::vector<Point> offset_scratch_;
  NodeIdSet path_set_;
};

}  // namespace qelt2::widget::tree
