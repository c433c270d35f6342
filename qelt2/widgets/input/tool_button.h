/*
 * Splits the button into a description that callers fill by chained setters and an element that
 * lives in the tree. Building makes the element from the description, and update_from hands later
 * descriptions to the same element. Such an update replaces the copied fields, while hover, press
 * and focus in press_ carry on.
 */
#pragma once

// A compact toolbar button: an icon glyph in a square with an optional short label; without
// state looks in the style it draws itself with built-in colours, the accent while active.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/builder_fields.h"

namespace qelt2::text {
// A forward declaration is enough, since the element holds the measurer through a shared_ptr.
class TextMeasurer;
}

namespace qelt2::widgets::input {

class ToolButton : public widget::Widget, public BuilderFields<ToolButton>, public widget::WithClasses<ToolButton> {
 public:
  // The size is the side of the glyph's square; the element measures 8 more on each axis.
  ToolButton(std::string icon, float size) : icon(std::move(icon)), size(size) {}
  // The setters are rvalue-qualified: they chain on a temporary, and a named ToolButton needs
  // std::move first.
  ToolButton&& with_accessible_label(std::string text) && { return set(accessible_label, std::optional(std::move(text))); }
  ToolButton&& with_label(std::string text) && { return set(label, std::optional(std::move(text))); }
  ToolButton&& with_on_click(Callback<> callback) && { return set(on_click, std::move(callback)); }
  ToolButton&& with_on_click_at(Callback<float, float> callback) && { return set(on_click_at, std::move(callback)); }
  ToolButton&& with_disabled(bool on) && { return set(disabled, on); }
  ToolButton&& with_active(bool on) && { return set(active, on); }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::string icon;
  std::optional<std::string> accessible_label;
  std::optional<std::string> label;
  Callback<> on_click;
  // Runs right after on_click for the same activation, with the position the press handling
  // reports.
  Callback<float, float> on_click_at;
  float size = 24;
  bool disabled = false;
  bool active = false;

};

class ToolButtonElement : public TypedElement<ToolButton> {
 public:
  static constexpr std::string_view TYPE_NAME = "ToolButton";

  explicit ToolButtonElement(const ToolButton& widget) { take(widget); }

  void update_from(const ToolButton& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // True while any style transition is running; tick advances them.
  bool is_animating() const override { return !fields().transitions.active.empty(); }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  // Can differ from the last description's value, because a key activation flips it.
  bool active() const { return active_; }

 private:
  void take(const ToolButton& widget);
  float label_width() const;
  // The glyph and background colours: the style's state looks, else the built-in ones.
  std::pair<Color, Color> colours() const;

  std::string icon_;
  std::optional<std::string> accessible_label_;
  std::optional<std::string> label_;
  Callback<> on_click_;
  Callback<float, float> on_click_at_;
  // The constructor replaces this through take before anything measures.
  float size_ = 0;
  bool disabled_ = false;
  bool active_ = false;
  // Null until attach.
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  PressBehavior press_;
};

}  // namespace qelt2::widgets::input
