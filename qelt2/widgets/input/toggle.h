/*
 * Describes a switch whose value belongs to the page. Toggle carries the settings and builds a
 * ToggleElement, which copies them through take on construction and on each update. A press
 * travels from handle_event to the callback, and the visible state follows with the next update.
 */
#pragma once

// An on/off switch: a pill track with a round knob at the left when off and at the right when
// on; a press or Enter or Space while focused flips it.

#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/reported_value.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::input {

class Toggle : public widget::Widget, public widget::WithClasses<Toggle> {
 public:
  explicit Toggle(bool on = false) : on(on) {}
  // Callable on temporaries only, so settings are chained while the widget is being built.
  Toggle&& with_on_change(Callback<bool> callback) && {
    on_change = std::move(callback);
    return std::move(*this);
  }
  Toggle&& with_disabled(bool value) && {
    disabled = value;
    return std::move(*this);
  }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  Callback<bool> on_change;
  bool on = false;
  bool disabled = false;
};

class ToggleElement : public TypedElement<Toggle> {
 public:
  static constexpr std::string_view TYPE_NAME = "Toggle";

  explicit ToggleElement(const Toggle& widget) : TypedElement(widget::DIRTY_PAINT) { take(widget); }

  void update_from(const Toggle& next) override;
  void apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // Frames are needed only while a style transition runs; the knob itself jumps from side to side.
  bool is_animating() const override { return !fields().transitions.active.empty(); }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool on() const { return on_; }

 private:
  void take(const Toggle& widget);
  Rect knob() const;
  float radius() const;
  Color track() const;

  // What is drawn and exposed to accessibility; only take writes it.
  bool on_ = false;
  bool disabled_ = false;
  Callback<bool> on_change_;
  // Set by apply_effects and empty until then, so readers must check it first.
  std::optional<zss::VisualStyle> on_style_;
  PressBehavior press_{ActivateOn::Press};
  // Bridges the time between a reported flip and the page's answer; update_from clears it.
  ReportedValue<bool> reported_;
};

}  // namespace qelt2::widgets::input
