/*
 * Splits the page into a widget, which holds the settings and the child for one build, and an
 * element, which keeps the scroll state from one reconcile to the next. Settings flow from widget
 * to element in the constructor and in update_from, while the content size arrives through
 * set_content_size and fixes how far the page can scroll. Events then set the offsets, speeds and
 * flags, and tick reads the flags to decide which motion to run.
 */
#pragma once

// The full-page scroll container: a scroll view with padding from the style, tunable inertia,
// elastic overscroll under touch, a spring at the edges and smooth animated scrolling for keys
// and for requests of the page (to the top, the bottom or an offset).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/animation/tween.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/scroll/inertia.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/scroll/touch_drag.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

// Where a reconcile asks the page to scroll to.
struct ScrollTo {
  enum class Kind : std::uint8_t { None, Top, Bottom, Offset };
  Kind kind = Kind::None;
  float offset = 0;
  // Top equals an offset of 0, while the bottom has to be worked out by the element, which knows
  // the content size.
  static constexpr ScrollTo top() { return {Kind::Top, 0}; }
  static constexpr ScrollTo bottom() { return {Kind::Bottom, 0}; }
  static constexpr ScrollTo at(float y) { return {Kind::Offset, y}; }
  bool operator==(const ScrollTo&) const = default;
};

class Page : public widget::Widget, public BuilderFields<Page> {
 public:
  template <ChildWidget<Page> W>
  explicit Page(W child) : child_(share_widget(std::move(child))) {}

  // The setters work on a temporary and can be chained, as in Page(child).with_scroll_to(...); a
  // named Page needs std::move.
  Page&& with_scroll_to(ScrollTo v) && { return set(scroll_to_, v); }
  Page&& with_scrollbar_width(float v) && { return set(scrollbar_width_, v); }
  Page&& with_direction(ScrollDirection v) && { return set(direction_, v); }
  Page&& with_scrollbar(ScrollbarVisibility v) && { return set(scrollbar_, v); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

  // Stays with the widget, so reconciling with the same widget again repeats the request.
  ScrollTo scroll_to_;
  containers::SingleChild child_;
  Inertia inertia_;
  float scrollbar_width_ = 8;
  // In px, for content carried past an edge by inertia; a touch pull has a fixed limit of its own.
  float overscroll_limit_ = 100;
  // Stiffness pulls in proportion to the distance from the edge, damping brakes in proportion to
  // the speed. Raising the stiffness alone makes the spring swing more.
  float spring_stiffness_ = 300;
  float spring_damping_ = 25;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  ScrollbarVisibility scrollbar_ = ScrollbarVisibility::Auto;
};

class PageElement : public TypedElement<Page> {
 public:
  // Sheets select the page by this name, as in "Page { padding-top: 16px; }".
  static constexpr std::string_view TYPE_NAME = "Page";

  explicit PageElement(const Page& widget);

  void update_from(const Page& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::string_view type_name() const override { return TYPE_NAME; }
  std::optional<widget::A11yInfo> accessibility() const override;
  void set_content_size(float width, float height) override;
  // Includes the overshoot of a touch or spring, so it can be negative or past the end, while the
  // content itself is painted at the edge during a spring.
  Point scroll_offset() const override { return {x_.offset, y_.offset}; }
  bool is_scroll_container() const override { return true; }
  bool scroll_into_view(const Rect& rect) override;

  float opacity() const { return bars_.opacity(); }
  bool momentum() const { return momentum_; }
  bool bouncing() const { return bouncing_; }
  bool smooth_scrolling() const { return scroll_tween_.has_value(); }

 private:
  // Per axis: the inertia and the edge spring.
  struct Axis {
    // In px from the start of the content. While a spring runs this is derived: anchor plus
    // spring_offset.
    float offset = 0;
    // Speed of the inertia in px/s; it passes to spring_velocity when an edge is crossed.
    float velocity = 0;
    // Signed distance from the anchor: negative before the start, positive past the end. Zero
    // means that no spring runs on this axis.
    float spring_offset = 0;
    float spring_velocity = 0;
    // The edge the spring returns to: 0 or the largest offset of the axis.
    float anchor = 0;
  };
  // The axis as the content shows it: at its anchor, without the spring, while one runs.
  static Axis shown(const Axis& a);

  void read_style(const zss::ComputedStyle& style) override;
  BarFrame frame() const;
  float view_width() const;
  float view_height() const;
  Rect scroll_clip() const;
  // Computed on each call, so a changed size, padding or bounds counts at once.
  float max_x() const { return max_scroll(content_width_, view_width()); }
  float max_y() const { return max_scroll(content_height_, view_height()); }
  bool can_scroll() const;
  void smooth_scroll_to(float target);
  bool on_wheel(const widget::InputEvent::MouseWheel& wheel, widget::EventCtx& ctx);
  bool on_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool on_touch_start(std::uint64_t id, Point p);
  bool on_touch_move(std::uint64_t id, Point p, widget::EventCtx& ctx);
  bool on_touch_end(std::uint64_t id, widget::EventCtx& ctx);
  void run_momentum(float dt);
  void run_springs(float dt);
  bool run_tween(std::chrono::nanoseconds elapsed);
  void clamp_offsets();

  // Set while a smooth scroll runs; it moves the vertical axis only.
  std::optional<animation::Tween> scroll_tween_;
  // Zero until the first set_content_size.
  float content_width_ = 0;
  float content_height_ = 0;
  std::array<float, 4> padding_{};  // left, top, right, bottom
  Axis x_;
  Axis y_;
  TouchDrag touch_;
  Inertia inertia_;
  // This and the other settings without an initializer get their values from the constructor.
  float scrollbar_width_;
  float overscroll_limit_;
  float spring_stiffness_;
  float spring_damping_;
  // The ends of the running tween, meaningful only while scroll_tween_ is set.
  float tween_from_ = 0;
  float tween_to_ = 0;
  Scrollbars bars_;
  // Inertia is running; an edge crossing or a stop below the speed limit clears it.
  bool momentum_ = false;
  // An edge spring is running, or a touch was released past an edge and the next tick has to put
  // it back.
  bool bouncing_ = false;
  ScrollDirection direction_;
  ScrollbarVisibility scrollbar_;
};

}  // namespace qelt2::widgets::scroll
