/*
 * Pairs a widget, filled in by chained setters on a temporary, with the element that build() makes
 * from it. The element copies the settings through take(), at construction and again on update, so
 * measuring and painting do not refer back to the widget. Thickness and spacing are not copied but
 * read from the style fields at each use.
 */
#pragma once

// A thin separator bar, horizontal or vertical, filling the available length unless given one.

#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/builder_fields.h"

namespace qelt2::widgets::visual {

class Divider : public widget::Widget, public BuilderFields<Divider> {
 public:
  Divider&& with_vertical(bool on) && { return set(vertical, on); }
  Divider&& with_length(float px) && { return set(length, std::optional<float>(px)); }
  Divider&& with_inset(float px) && { return set(inset, px); }
  std::unique_ptr<widget::Element> build() const override;

  bool vertical = false;
  // Empty means fill the space on offer.
  std::optional<float> length;
  float inset = 0;

};

class DividerElement : public TypedElement<Divider> {
 public:
  static constexpr std::string_view TYPE_NAME = "Divider";

  explicit DividerElement(const Divider& widget) { take(widget); }

  void update_from(const Divider& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  void take(const Divider& widget);
  float thickness() const { return fields().border_width.value_or(1); }
  // padding-left serves as the gap on both sides, above and below a horizontal bar too.
  float spacing() const { return fields().padding_left.value_or(0); }

  bool vertical_ = false;
  std::optional<float> length_;
  float inset_ = 0;
};

}  // namespace qelt2::widgets::visual
