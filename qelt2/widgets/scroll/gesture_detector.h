#pragma once

// Turns pointer events over its child into application callbacks: clicks, a double click,
// hover changes, press and release, and the back button. With a click callback it is also a
// button for the keyboard: Tab reaches it, Enter and Space click it, and it draws the style's
// focus ring while focused.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/cursor_icon.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::scroll {

// The callbacks of a detector; positions are window coordinates.
struct Gestures {
  Callback<> on_click;
  Callback<float, float> on_click_at;
  Callback<float, float, widget::Element::Rect> on_click_in;
  Callback<> on_double_click;
  Callback<bool> on_hover;
  Callback<float, float> on_press;
  Callback<float, float> on_release;
  // Answers whether the back press is consumed.
  std::function<bool()> on_back;

  bool taps() const { return on_click || on_click_at || on_click_in; }
};

class GestureDetector : public widget::Widget,
                        public widget::WithClasses<GestureDetector>,
                        public BuilderFields<GestureDetector> {
 public:
  GestureDetector() = default;
  template <ChildWidget<GestureDetector> W>
  explicit GestureDetector(W child) : child_(share_widget(std::move(child))) {}

  GestureDetector&& with_on_click(Callback<> v) && { return set(gestures_.on_click, std::move(v)); }
  GestureDetector&& with_on_click_at(Callback<float, float> v) && { return set(gestures_.on_click_at, std::move(v)); }
  GestureDetector&& with_on_click_in(Callback<float, float, widget::Element::Rect> v) && {
    return set(gestures_.on_click_in, std::move(v));
  }
  GestureDetector&& with_on_double_click(Callback<> v) && { return set(gestures_.on_double_click, std::move(v)); }
  GestureDetector&& with_on_hover(Callback<bool> v) && { return set(gestures_.on_hover, std::move(v)); }
  GestureDetector&& with_on_press(Callback<float, float> v) && { return set(gestures_.on_press, std::move(v)); }
  GestureDetector&& with_on_release(Callback<float, float> v) && { return set(gestures_.on_release, std::move(v)); }
  GestureDetector&& with_on_back(std::function<bool()> v) && { return set(gestures_.on_back, std::move(v)); }
  GestureDetector&& with_cursor(CursorIcon v) && { return set(cursor_, v); }
  GestureDetector&& with_accessible_name(std::string v) && { return set(accessible_name_, std::move(v)); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }
  const std::vector<std::string>& classes() const override { return class_list_; }

  containers::SingleChild child_;
  Gestures gestures_;
  CursorIcon cursor_ = CursorIcon::Pointer;
  std::string accessible_name_;
};

class GestureDetectorElement : public TypedElement<GestureDetector> {
 public:
  static constexpr std::string_view TYPE_NAME = "GestureDetector";

  explicit GestureDetectorElement(const GestureDetector& widget)
      : gestures_(widget.gestures_), cursor_(widget.cursor_), accessible_name_(widget.accessible_name_) {}

  void update_from(const GestureDetector& next) override;
  Size measure(const Constraints& constraints) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  void read_style(const zss::ComputedStyle& style) override;
  void click(Point at);

  Gestures gestures_;
  widgets::PressBehavior press_;
  CursorIcon cursor_;
  std::string accessible_name_;
};

}  // namespace qelt2::widgets::scroll
