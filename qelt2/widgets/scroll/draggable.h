#pragma once

// Makes its child a drag source: a left press moved further than the threshold starts a drag of
// the tree with the payload; without a drag, a click, or a double click told apart from a
// single one by a short delay.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

class Draggable : public widget::Widget, public BuilderFields<Draggable> {
 public:
  template <ChildWidget<Draggable> W>
  Draggable(std::string drag_type, std::string payload, W child)
      : drag_type_(std::move(drag_type)), payload_(std::move(payload)), child_(share_widget(std::move(child))) {}

  Draggable&& with_label(std::string v) && { return set(label_, std::optional<std::string>(std::move(v))); }
  Draggable&& with_on_click(Callback<> v) && { return set(on_click_, std::move(v)); }
  Draggable&& with_on_double_click(Callback<> v) && { return set(on_double_click_, std::move(v)); }
  Draggable&& with_threshold(float v) && { return set(threshold_, v); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

  std::string drag_type_;
  std::string payload_;
  std::optional<std::string> label_;
  containers::SingleChild child_;
  Callback<> on_click_;
  Callback<> on_double_click_;
  float threshold_ = 5;
};

class DraggableElement : public TypedElement<Draggable> {
 public:
  static constexpr std::string_view TYPE_NAME = "Draggable";

  explicit DraggableElement(const Draggable& widget);

  void update_from(const Draggable& next) override;
  Size measure(const Constraints& constraints) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return click_timer_.has_value(); }
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool dragging() const { return dragging_; }

 private:
  bool on_move(Point p, widget::EventCtx& ctx);
  bool on_release();

  std::string drag_type_;
  std::string payload_;
  std::optional<std::string> label_;
  // Seconds left before a single click counts, while a double click may still come.
  std::optional<float> click_timer_;
  Callback<> on_click_;
  Callback<> on_double_click_;
  Point press_position_;
  float threshold_;
  bool pressed_ = false;
  bool dragging_ = false;
};

}  // namespace qelt2::widgets::scroll
