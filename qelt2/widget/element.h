#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/widget/accessibility.h"
#include "qelt2/widget/child_hit.h"
#include "qelt2/widget/inline_style.h"
#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widget/tree/layout/dirty_log.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_hint.h"
#include "qelt2/widget/tree/layout/row_span.h"
#include "qelt2/widget/tree/layout/size_request.h"
#include "qelt2/widget/tree/overlay.h"
#include "qelt2/widget/update_ctx.h"
#include "qelt2/widget/widget.h"
#include "qelt2/zss/style_tree.h"

namespace qelt2::render::display_list {
class DisplayList;
}
namespace qelt2::zss {
class ComputedStyle;
struct StyleSheet;
}  // namespace qelt2::zss
namespace qelt2::widget::tree {
class WidgetTree;
}

namespace qelt2::widget {

struct InputEvent;
class EventCtx;

// Dirty bits. DIRTY_LAYOUT asks the layout pass to measure the node again; the pass clears it.
// DIRTY_PAINT says what the element draws may have changed (a new widget value, classes, a
// restyle, a hover or press, a scroll or animation step); raised by an event handler it asks for
// a frame. No pass reads or clears it: restyling follows the node's own style_dirty flag.
inline constexpr std::uint32_t DIRTY_LAYOUT = 1;
inline constexpr std::uint32_t DIRTY_PAINT = 2;

using zss::StateStyles;

// The retained object of one tree node, built by a Widget and owned by the WidgetTree. Every
// pass of the tree talks to nodes through this interface alone.
//
// Lifecycle: Widget::build makes it with a provisional id, DIRTY_LAYOUT and DIRTY_PAINT; WidgetTree::insert
// gives it its NodeId (set_id) and then calls attach; later widgets of the same type at its
// place reach it through update; it is destroyed with its node. UI thread only.
//
// Most elements derive from ElementBase, which keeps bounds, dirty bits, id and classes.
class Element {
 public:
  using Constraints = tree::layout::Constraints;
  using Size = tree::layout::Size;
  using Rect = tree::layout::Rect;
  using Point = tree::layout::Point;

  virtual ~Element() = default;

  // Takes over the properties of a new widget value when it is of this element's widget type;
  // reports changes by raising its own dirty bits (or through the context's flags).
  virtual void update(const Widget& widget, UpdateCtx& ctx) = 0;
  // Sizes the element within the constraints, stores the size in its bounds and returns it.
  virtual Size measure(const Constraints& constraints) = 0;
  // The element's own drawing, before its children.
  virtual void paint(render::display_list::DisplayList& /*list*/, const Rect& /*clip*/) {}
  // Drawing after the children: scroll bars, pop-ups.
  virtual void paint_overlay(render::display_list::DisplayList& /*list*/, const Rect& /*clip*/) {}
  // True when handled, which stops bubbling.
  virtual bool handle_event(const InputEvent& /*event*/, EventCtx& /*ctx*/) { return false; }
  // Advances the element's own animations; true when a redraw is wanted.
  virtual bool tick(std::chrono::nanoseconds /*elapsed*/) { return false; }
  virtual bool is_animating() const { return false; }
  // The child ids the element reports itself; no tree pass reads them (the node's lists rule).
  virtual std::vector<NodeId> children() const { return {}; }
  virtual Rect bounds() const = 0;
  virtual void set_position(float x, float y) = 0;
  // Raising DIRTY_LAYOUT also writes the id to the tree's dirty log, once set_dirty_log gave one.
  virtual void mark_dirty(std::uint32_t bits) = 0;
  virtual void clear_dirty(std::uint32_t bits) = 0;
  // True when every given bit is set (so always true for no bits).
  virtual bool is_dirty(std::uint32_t bits) const = 0;
  virtual NodeId id() const = 0;
  virtual void set_id(NodeId id) = 0;
  // Called by the tree when the node is inserted, after attach.
  virtual void set_dirty_log(std::shared_ptr<tree::layout::DirtyLog> log) = 0;
  // Left and top edges inside, right and bottom edges outside.
  virtual bool hit_test(float x, float y) const {
    const Rect b = bounds();
    return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
  }
  // True lets clicks on the empty area of a container reach what lies below.
  virtual bool is_hit_transparent() const { return false; }
  // Where an open overlay of this element sits; none while it has no open overlay.
  virtual std::optional<tree::OverlayPlacement> overlay_placement() const { return std::nullopt; }
  // Called once, right after set_id, when the node is inserted: take the tree's shared
  // services or subscribe the node to watched signals here.
  virtual void attach(tree::WidgetTree& /*tree*/) {}
  virtual tree::layout::LayoutHint layout_hint() const { return tree::layout::hint::Center{}; }
  // The styled size: a pixel value as is, a percentage of a finite available size, else absent.
  virtual tree::layout::SizeRequest size_request(float /*available_width*/, float /*available_height*/) const {
    return {};
  }
  virtual tree::layout::SizeLimits size_limits(float /*available_width*/, float /*available_height*/) const {
    return {};
  }
  // Used by layout when the node's computed style sets no margin.
  virtual tree::layout::Margins margin() const { return {}; }
  // Replaces the class list and raises DIRTY_PAINT; elements without classes drop the list.
  virtual void set_classes(std::vector<std::string> /*classes*/) {}
  virtual const std::vector<std::string>& classes() const = 0;
  // Inline declarations for the element itself; the style engine reads the node's copy instead.
  virtual void set_inline_style(InlineStyle /*declarations*/) {}
  virtual InlineStyle inline_style() const { return {}; }
  virtual void apply_style(const zss::ComputedStyle& /*style*/) {}
  // Resets the visual-style record before the element is restyled.
  virtual void reset_style() {}
  // The type selector of the style engine and the name the developer tools show.
  virtual std::string_view type_name() const = 0;
  // Glow, filters and transitions from the base style and the interaction-state styles.
  virtual void apply_effects(const zss::ComputedStyle& /*style*/, const StateStyles& /*states*/) {}
  // Starts or updates the keyframe animation the style names.
  virtual void apply_animation(const zss::ComputedStyle& /*style*/, const zss::StyleSheet& /*sheet*/) {}
  // False takes the node out of painting, ticking, hit testing, accessibility and focus order.
  virtual bool is_visible() const { return true; }
  // True when is_visible or overlay_placement may change without a layout mark (they read a
  // signal untracked, say): layout then asks the node on every pass, even a clean one. Read
  // once, when the node is inserted.
  virtual bool polled_by_layout() const { return false; }
  // How many children, from the first, are painted and hit-tested.
  virtual std::size_t max_visible_children() const { return std::numeric_limits<std::size_t>::max(); }
  // True keeps input dispatch out of the node's subtree.
  virtual bool skips_events() const { return false; }
  virtual void set_content_size(float /*width*/, float /*height*/) {}
  virtual void set_viewport_size(float /*width*/, float /*height*/) {}
  virtual std::optional<widget::A11yInfo> accessibility() const { return std::nullopt; }
  // True when a press gives the element the keyboard focus beyond the text-entry roles.
  virtual bool takes_focus_on_press() const { return false; }
  // True clips the children to the bounds while painting, with the corners of clip_radii.
  virtual bool clips_children() const { return false; }
  virtual std::array<float, 4> clip_radii() const { return {}; }
  // Content offset applied to the children in painting and hit testing.
  virtual Point scroll_offset() const { return {}; }
  virtual bool is_scroll_container() const { return false; }
  // Scrolls the rectangle into view; true when the offset changed.
  virtual bool scroll_into_view(const Rect& /*rect*/) { return false; }
  // True when the children come from rebuild_children instead of the widget's children, so
  // reconciliation does not descend into the node.
  virtual bool is_rebuild_root() const { return false; }
  // True when rebuild_children must run (for instance: the node read a signal that changed).
  virtual bool needs_rebuild() const { return false; }
  virtual std::vector<std::unique_ptr<Widget>> rebuild_children() { return {}; }
  // Called after the children were rebuilt; clears what made needs_rebuild answer true.
  virtual void refresh() {}
  // The rows of a scroll node's content as the position pass placed them.
  virtual void set_layout_data(std::vector<tree::layout::RowSpan> /*rows*/) {}
  // Asked only while hidden: true hands the element the window size to measure itself once.
  virtual bool wants_viewport_size() const { return false; }
  // True when only the children written to `painted` (indices) are to be painted.
  virtual bool paint_child_filter(const Rect& /*cull*/, std::vector<std::size_t>& /*painted*/) const { return false; }
  virtual ChildHit child_at(float /*x*/, float /*y*/) const { return child_hit::None{}; }
  // Lets layout reach a concrete element type (by dynamic_cast); null unless the type opts in.
  virtual Element* as_any_mut() { return nullptr; }
  // A second reason, besides is_animating, to keep the node in the tree's animating set.
  virtual bool wants_frames() const { return false; }
};

}  // namespace qelt2::widget
