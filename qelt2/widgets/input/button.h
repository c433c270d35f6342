/*
 * Splits a button into a description and a live element. Button holds what a page asks for, and
 * build makes a ButtonElement that copies those fields and keeps them beside state of its own,
 * such as press, selection and borders. Later descriptions reach the same element through
 * update_from, so that state outlives a single Button. Selection and press behaviour are joined in
 * state(), which styling and painting start from.
 */
#pragma once

// A push button: a label with an optional icon glyph in a box styled per interaction state;
// clicks and Enter or Space while focused call its callbacks. Bound to a signal, it shows
// itself selected while the signal holds a given value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/signal/signal.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/builder_fields.h"

namespace qelt2::text {
// A forward declaration is enough, since the header holds this type through a shared_ptr.
class TextMeasurer;
}

namespace qelt2::widgets::input {

// Several buttons can share one signal with different values, as tabs do; at most one of them then
// matches at a time.
struct SelectedWhen {
  signal::Signal<std::int64_t> signal;
  std::int64_t value = 0;
};

// The with_ methods are rvalue-qualified and chain on a temporary; a named Button must be moved to
// use them.
class Button : public widget::Widget, public BuilderFields<Button>, public widget::WithClasses<Button> {
 public:
  explicit Button(std::string label = {}) : label(std::move(label)) {}
  Button&& with_icon(std::string glyph) && { return set(icon, std::optional(std::move(glyph))); }
  Button&& with_on_click(Callback<> callback) && { return set(on_click, std::move(callback)); }
  Button&& with_on_click_at(Callback<float, float> callback) && { return set(on_click_at, std::move(callback)); }
  Button&& with_disabled(bool on) && { return set(disabled, on); }
  Button&& with_selected_when(signal::Signal<std::int64_t> signal, std::int64_t value) && {
    return set(selection, std::optional(SelectedWhen{signal, value}));
  }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::optional<SelectedWhen> selection;
  std::string label;
  std::optional<std::string> icon;
  Callback<> on_click;
  Callback<float, float> on_click_at;
  bool disabled = false;
  // When true the label comes first and the icon stands at its right. It has no effect unless both
  // are shown.
  bool icon_trailing = false;

};

class ButtonElement : public TypedElement<Button> {
 public:
  static constexpr std::string_view TYPE_NAME = "Button";

  explicit ButtonElement(const Button& widget) { take(widget); }

  void update_from(const Button& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  void apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // Looks at the style transitions that tick advances.
  bool is_animating() const override { return !fields().transitions.active.empty(); }
  bool needs_rebuild() const override;
  void refresh() override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool selected() const { return selected_; }

 private:
  void take(const Button& widget);
  void read_style(const zss::ComputedStyle& style) override;
  // Re-reads the bound signal without subscribing; a change restarts the state transitions.
  void evaluate_selection();
  void subscribe() const;
  // Uses the stored selected_, not the signal, so evaluate_selection has to run first for a fresh
  // answer.
  zss::InteractionState state() const { return press_.state(selected_); }
  float font_size() const;
  float icon_size() const;
  float label_width() const;

  std::optional<SelectedWhen> selection_;
  std::string label_;
  std::optional<std::string> icon_;
  Callback<> on_click_;
  Callback<float, float> on_click_at_;
  bool disabled_ = false;
  bool icon_trailing_ = false;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  Borders borders_;
  PressBehavior press_;
  // The last result of evaluate_selection, kept to tell a change from a repeat.
  bool selected_ = false;
  // Written by measure and read by paint, so painting follows the choice of the latest measure.
  bool icon_only_ = false;
};

}  // namespace qelt2::widgets::input
