/*
 * Keeps a check box in two parts: Checkbox, a plain description that a page fills in through
 * chained calls, and CheckboxElement, which holds the state between frames. The element copies the
 * description when it is built and takes a new one through update_from. An activation reports the
 * flipped value through on_change, while the checked state and the look change when the page
 * passes a new value back. Time passed to tick moves the mark and the colour fade along.
 */
#pragma once

// A check box: a 20 px box with an animated check mark and an optional label to its right;
// a press or Enter or Space while focused toggles it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/reported_value.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/builder_fields.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::input {

class Checkbox : public widget::Widget, public BuilderFields<Checkbox>, public widget::WithClasses<Checkbox> {
 public:
  explicit Checkbox(bool checked = false) : checked(checked) {}
  // The setters act on a temporary and hand it on, so they chain straight from Checkbox(); a named
  // Checkbox has to go through std::move first.
  Checkbox&& with_label(std::string text) && { return set(label, std::optional(std::move(text))); }
  Checkbox&& with_on_change(Callback<bool> callback) && { return set(on_change, std::move(callback)); }
  Checkbox&& with_disabled(bool on) && { return set(disabled, on); }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::optional<std::string> label;
  Callback<bool> on_change;
  bool checked = false;
  bool disabled = false;

};

class CheckboxElement : public TypedElement<Checkbox> {
 public:
  static constexpr std::string_view TYPE_NAME = "Checkbox";
  static constexpr float BOX = 20;

  // The progress starts at its end value, 1 for checked and 0 for unchecked, so a box built
  // checked has its full mark at once; growth belongs to later updates.
  explicit CheckboxElement(const Checkbox& widget)
      : TypedElement(widget::DIRTY_PAINT), progress_(widget.checked ? 1 : 0) {
    take(widget);
  }

  void update_from(const Checkbox& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  void apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool checked() const { return checked_; }
  float progress() const { return progress_; }

 private:
  void take(const Checkbox& widget);
  Rect box() const;
  float label_width() const;
  // The fill and border fade of a change of the checked state.
  void start_colour_transition();
  Look look() const;

  bool checked_ = false;
  std::optional<std::string> label_;
  Callback<bool> on_change_;
  bool disabled_ = false;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  std::optional<zss::VisualStyle> checked_style_;
  // Activation comes with the press itself, so the release that follows has nothing left to do.
  PressBehavior press_{ActivateOn::Press};
  // Remembers what on_change was last told, so that a second activation before the page answers
  // flips that value and not checked_.
  ReportedValue<bool> reported_;
  // Runs from 0, no mark, to 1, the full mark. It has no default value, so a constructor must set
  // it.
  float progress_;
};

}  // namespace qelt2::widgets::input
