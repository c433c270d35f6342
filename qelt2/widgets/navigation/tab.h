/*
 * Splits a tab into a value that carries its configuration, set up by chaining, and a retained
 * element that copies it and does the measuring, painting and input. Tabs do not refer to one
 * another: they hold the same selection signal, and a tab counts as selected when the signal holds
 * its value, so tabs with equal values show selected together. The element caches that answer in a
 * flag, which can trail the signal until the element's next tick.
 */
#pragma once

// One tab of a strip: a label with an optional icon, count badge and close button, over a
// bottom rule, or over the accent indicator while the shared selection holds its value.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/zss/paint_state.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
// A forward declaration is enough, since a shared_ptr member may point to an incomplete type.
class TextMeasurer;
}

namespace qelt2::widgets::navigation {

class Tab : public widget::Widget, public widget::WithClasses<Tab>, public BuilderFields<Tab> {
 public:
  Tab(std::string label, std::uint64_t value, signal::Signal<std::uint64_t> selection)
      : label(std::move(label)), value(value), selection(selection) {}

  // Like the other with_ methods, callable on an rvalue only, and the result is a reference rather
  // than a new tab: move the end of the chain into an object before the full expression ends.
  Tab&& with_icon(std::string glyph) && { return set(icon, std::optional(std::move(glyph))); }
  Tab&& with_badge(std::string text) && { return set(badge, std::optional(std::move(text))); }
  Tab&& with_on_close(Callback<std::uint64_t> callback) && { return set(on_close, std::move(callback)); }
  Tab&& with_disabled(bool on) && { return set(disabled, on); }
  Tab&& with_closable(bool on) && { return set(closable, on); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::string label;
  std::optional<std::string> icon;
  std::optional<std::string> badge;
  std::uint64_t value = 0;
  signal::Signal<std::uint64_t> selection;
  Callback<std::uint64_t> on_close;
  std::optional<Color> badge_color;
  bool disabled = false;
  bool closable = false;
};

class TabElement : public TypedElement<Tab> {
 public:
  static constexpr std::string_view TYPE_NAME = "Tab";

  explicit TabElement(const Tab& widget);

  void update_from(const Tab& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  void apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) override;
  Size measure(const Constraints& constraints) override;
  void set_position(float x, float y) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // Also true while the cached flag disagrees with the signal; the tick this asks for is what
  // picks up a selection made by another tab.
  bool is_animating() const override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool selected() const { return selected_; }
  // In the coordinates of bounds(), so a point from a mouse event can be compared with it
  // directly.
  const std::optional<Rect>& close_box() const { return close_box_; }

 private:
  struct Colours;

  void take(const Tab& widget);
  void read_style(const zss::ComputedStyle& style) override;
  // Asks the signal itself, where selected() gives the cached flag; the two differ between a
  // change and the tick that reads it.
  bool signal_holds_value() const { return selection_.get_untracked() == value_; }
  void restart_transitions();
  void select(widget::EventCtx& ctx);
  float font_size() const;
  float label_width() const;
  float natural_width(float label) const;
  float badge_width() const;
  Colours colours() const;
  zss::InteractionState interaction() const;
  void paint_texts(render::display_list::DisplayList& list, const Colours& c) const;

  std::string label_;
  std::optional<std::string> icon_;
  std::optional<std::string> badge_;
  std::uint64_t value_ = 0;
  signal::Signal<std::uint64_t> selection_;
  Callback<std::uint64_t> on_close_;
  std::optional<Color> badge_color_;
  bool disabled_ = false;
  bool closable_ = false;
  widgets::PressBehavior press_{widgets::ActivateOn::Press};
  bool selected_ = false;
  bool close_hovered_ = false;
  std::optional<Rect> close_box_;
  // Lengths already resolved from the style: a height of 50% on a tab measured 44 high is held as
  // 22.
  std::optional<float> indicator_height_;
  std::optional<float> indicator_inset_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  // The label's width and the tab's natural width as the last measure found them.
  float measured_label_ = 0;
  // Floating-point sums made in another order can differ in the last bit, so a later width
  // compares exactly with this stored one but perhaps not with parts added again.
  float natural_ = 0;
};

}  // namespace qelt2::widgets::navigation
