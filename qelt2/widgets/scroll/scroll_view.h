/*
 * Separates what a caller asks for from what lives on screen. ScrollView bundles the settings and
 * the child, and build() turns it into a ScrollViewElement; later descriptions reach an existing
 * element through update_from(), which leaves its offsets, velocity and bar state alone. Layout
 * hands the element its content size, and the range of each axis is worked out on demand from that
 * size and the bounds.
 */
#pragma once

// A viewport over one child that may be larger: scrolled by the wheel, a dragged thumb, touch
// with inertia and the keyboard, with overlay scrollbars that fade out when idle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/scroll/touch_drag.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

class ScrollView : public widget::Widget, public widget::WithClasses<ScrollView>, public BuilderFields<ScrollView> {
 public:
  template <ChildWidget<ScrollView> W>
  explicit ScrollView(W child) : child_(share_widget(std::move(child))) {}

  // These setters work only on a temporary, so they are chained straight onto the constructor; a
  // named ScrollView has to go through std::move first.
  ScrollView&& with_direction(ScrollDirection v) && { return set(direction_, v); }
  ScrollView&& with_scrollbar(ScrollbarVisibility v) && { return set(scrollbar_, v); }
  ScrollView&& with_scrollbar_width(float v) && { return set(scrollbar_width_, v); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }
  const std::vector<std::string>& classes() const override { return class_list_; }

  containers::SingleChild child_;
  float scrollbar_width_ = 8;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  ScrollbarVisibility scrollbar_ = ScrollbarVisibility::Auto;
};

class ScrollViewElement : public TypedElement<ScrollView> {
 public:
  static constexpr std::string_view TYPE_NAME = "ScrollView";

  explicit ScrollViewElement(const ScrollView& widget);

  void update_from(const ScrollView& next) override;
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
  Point scroll_offset() const override { return {scroll_x_, scroll_y_}; }
  bool is_scroll_container() const override { return true; }
  bool scroll_into_view(const Rect& rect) override;
  bool wants_viewport_size() const override { return true; }

  float opacity() const { return bars_.opacity(); }
  bool momentum() const { return momentum_; }
  Point velocity() const { return {velocity_x_, velocity_y_}; }

 private:
  BarFrame frame() const;
  // Nothing is cached, so the range follows the bounds and the content by itself: 1000 px of
  // content in a 300 px view gives 700.
  float max_x() const { return max_scroll(content_width_, bounds().width); }
  float max_y() const { return max_scroll(content_height_, bounds().height); }
  // Stricter than the direction alone: a view whose content fits refuses a touch, so the event
  // stays free for others.
  bool can_scroll_x() const { return scrolls_x(direction_) && max_x() > 0; }
  bool can_scroll_y() const { return scrolls_y(direction_) && max_y() > 0; }

  bool on_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool on_touch_start(std::uint64_t id, Point p);
  bool on_touch_move(std::uint64_t id, Point p, widget::EventCtx& ctx);
  bool on_touch_end(std::uint64_t id);

  float content_width_ = 0;
  float content_height_ = 0;
  // How far the content is shifted left and up; larger values show later parts of it.
  float scroll_x_ = 0;
  float scroll_y_ = 0;
  // Signed like the offsets, so a positive velocity moves towards the end. tick() applies it only
  // while momentum_ is set.
  float velocity_x_ = 0;
  float velocity_y_ = 0;
  TouchDrag touch_;
  // This width and the two settings at the end have no initializer, so the constructor must fill
  // them in; update_from() replaces them later.
  float scrollbar_width_;
  Scrollbars bars_;
  // Set by a wheel step that moved the view or by a fast touch release; cleared by a new touch, by
  // Home or End, and by tick() once both velocities have run down.
  bool momentum_ = false;
  ScrollDirection direction_;
  ScrollbarVisibility scrollbar_;
};

}  // namespace qelt2::widgets::scroll
