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
#include "qelt2/widget/dispatch_outcome.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/inline_style.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/drag_state.h"
#include "qelt2/widget/tree/input_state.h"
#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_state.h"
#include "qelt2/widget/tree/node.h"
#include "qelt2/widget/tree/overlay.h"
#include "qelt2/widget/tree/paint_record.h"
#include "qelt2/widget/tree/storage.h"
#include "qelt2/widget/tree/tree_services.h"
#include "qelt2/widget/window_requests.h"
#include "qelt2/zss/style_tree.h"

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
  // Builds the widget under the parent (none makes it the root) with its classes and
  // declarations, then its subtree.
  NodeId mount(const Widget& widget, std::optional<NodeId> parent);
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
  // The same, telling an event the pointer-capturing node took from one handled on its way.
  DispatchOutcome dispatch_with_outcome(NodeId root, const InputEvent& event);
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
  // Places the node at (x, y) and its subtree below it, from the cached sizes.
  void position(NodeId id, float x, float y);

  // Paints the positioned tree from the root: each visible node, its children clipped, scrolled
  // and culled, then its overlay part. The clip is the window's logical size at the origin.
  // `last`, the list this tree filled for the frame before, is given when only running
  // animations asked for this frame: a subtree that no animating node lies in, placed, clipped
  // and culled as then, is copied from it instead of painted again.
  void build_display_list(NodeId root_id, render::display_list::DisplayList& list, const layout::Rect& clip,
                          const render::display_list::DisplayList* last = nullptr);
  // Draws the label of the item being dragged above everything.
  void paint_drag_preview(render::display_list::DisplayList& list) const;
  // Advances the visible elements of the animating set by dt; true when another frame is needed.
  bool tick_animations(std::chrono::nanoseconds dt);

  Node* node(NodeId id) { return nodes_.get(id); }
  const Node* node(NodeId id) const { return nodes_.get(id); }
  Element* element(NodeId id);

  std::optional<NodeId> root() const { return root_; }
  NodeStorage& nodes() { return nodes_; }
  const NodeStorage& nodes() const { return nodes_; }
  // The nodes that animate, that asked for a rebuild, and the tops of the pending rebuilds.
  const NodeIdSet& animating() const { return animating_; }
  const NodeIdSet& rebuild_pending() const { return rebuild_pending_; }
  const NodeIdSet& rebuild_roots() const { return rebuild_roots_; }
  // For the passes' own tests.
  NodeIdSet& animating() { return animating_; }
  NodeIdSet& rebuild_pending() { return rebuild_pending_; }
  NodeIdSet& rebuild_roots() { return rebuild_roots_; }

  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  // The open overlays, bottom first, as the last layout placed them.
  std::vector<OverlayEntry>& overlays() { return overlays_; }
  const std::vector<OverlayEntry>& overlays() const { return overlays_; }
  // The nodes that take drops while something is dragged.
  std::vector<NodeId>& drop_targets() { return drop_targets_; }
  layout::LayoutState& layout_state() { return layout_; }
  const layout::LayoutState& layout_state() const { return layout_; }
  const TreeServices& services() const { return services_; }
  void set_services(TreeServices services) { services_ = std::move(services); }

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
  bool route_pointer(NodeId root, const InputEvent& event, Point position);
  bool bubble_from_pressed(const InputEvent& event);
  bool route_other(NodeId root, const InputEvent& event);
  bool track_hover(NodeId root, Point position);
  bool bubble(NodeId root, const InputEvent& event, Point position);
  bool offer_focus_chain(NodeId from, const InputEvent& event, std::optional<NodeId> last);
  bool offer_text(const InputEvent& event, const OverlayEntry* modal);
  bool hit_path_at_slot(std::uint32_t slot, Point point, std::vector<NodeId>& path);
  void unhover_all();
  EventCtx make_event_ctx(NodeId id) const;
  void finish_delivery(NodeId id, bool handled, EventCtx& ctx);
  // Sizes the paint records to the slots and, when copying from the last list, marks the slots
  // painted again.
  void mark_repainted(bool copying);
  // A rectangle in the node's coordinates, moved out of its ancestors' scrolling.
  layout::Rect to_window(NodeId id, layout::Rect rect) const;

  std::optional<NodeId> root_;
  NodeStorage nodes_;
  NodeId next_id_ = 1;
  NodeIdSet animating_;
  NodeIdSet rebuild_pending_;
  NodeIdSet rebuild_roots_;
  InputState input_;
  std::vector<OverlayEntry> overlays_;
  std::vector<NodeId> drop_targets_;
  layout::LayoutState layout_;
  TreeServices services_;

  // Scratch lists of the pointer passes, kept so that moves do not allocate.
  std::vector<NodeId> path_scratch_;
  std::vector<NodeId> spare_path_;
  std::vector<Point> offset_scratch_;
  std::vector<NodeId> tick_scratch_;
  // By slot: what each subtree painted into the last list, and whether it is painted again.
  std::vector<PaintRecord> paint_records_;
  std::vector<bool> repaint_scratch_;
  NodeIdSet path_set_;
};

}  // namespace qelt2::widget::tree
