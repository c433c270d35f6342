/*
 * Declares the chip as a value that describes it and the element that keeps its state on screen.
 * Chip::build makes the element from the value; later values reach update_from through
 * TypedElement, which has already checked their type. The element copies what it needs, so it
 * keeps no reference to the Chip.
 */
#pragma once

// A pill-shaped label with an optional leading glyph and trailing remove button; it can be
// selected, disabled and clicked.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/builder_fields.h"

namespace qelt2::text {
// A forward declaration is enough, because the header names the type only inside a shared_ptr.
class TextMeasurer;
}

namespace qelt2::widgets::visual {

// The setters are rvalue-qualified and chain on a temporary; a named chip has to be moved first,
// as in std::move(chip).with_on_remove(...).
class Chip : public widget::Widget, public BuilderFields<Chip> {
 public:
  explicit Chip(std::string label = {}) : label(std::move(label)) {}
  Chip&& with_icon(std::string glyph) && { return set(icon, std::optional<std::string>(std::move(glyph))); }
  Chip&& with_on_click(Callback<> callback) && { return set(on_click, std::move(callback)); }
  Chip&& with_on_remove(Callback<> callback) && { return set(on_remove, std::move(callback)); }
  Chip&& with_removable(bool on) && { return set(removable, on); }
  Chip&& with_selected(bool on) && { return set(selected, on); }
  Chip&& with_disabled(bool on) && { return set(disabled, on); }
  std::unique_ptr<widget::Element> build() const override;

  std::string label;
  std::optional<std::string> icon;
  Callback<> on_click;
  Callback<> on_remove;
  // This flag alone shows the cross and reserves its width, whether or not on_remove is set.
  bool removable = false;
  bool selected = false;
  bool disabled = false;

};

// The widget's values and the pointer state are separate members: take overwrites the first group,
// and handle_event drives the second.
class ChipElement : public TypedElement<Chip> {
 public:
  static constexpr std::string_view TYPE_NAME = "Chip";

  explicit ChipElement(const Chip& widget) : TypedElement(widget::DIRTY_PAINT) { take(widget); }

  void update_from(const Chip& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  void apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // True while a style transition is active; tick is what advances those transitions.
  bool is_animating() const override { return !fields().transitions.active.empty(); }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  void take(const Chip& widget);
  // The geometry that measure and paint share.
  float font_size() const;
  float chip_height() const;
  float inner_spacing() const;
  float horizontal_padding() const;
  float icon_size() const;
  float label_width() const;
  bool in_remove_zone(float x) const;

  std::string label_;
  std::optional<std::string> icon_;
  Callback<> on_click_;
  Callback<> on_remove_;
  bool removable_ = false;
  bool selected_ = false;
  bool disabled_ = false;
  // Null until attach runs; label_width then falls back to an estimate from the character count.
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  widgets::PressBehavior press_;
  // Whether the last mouse move was over the remove zone of a removable chip. It only brightens
  // the cross; a click is decided by its own position.
  bool over_remove_ = false;
};

}  // namespace qelt2::widgets::visual
