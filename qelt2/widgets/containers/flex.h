/*
 * The builder collects the gap, direction, wrapping and alignment, and WithChildren supplies the
 * children. FlexElement copies these settings and expresses them through its layout hint, which
 * update_from compares before and after to see whether the layout changed.
 */
#pragma once

// Several children in a row, a column, or wrapping lines.

#include <memory>
#include <string_view>
#include <vector>

#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class Flex : public WithChildren<Flex> {
 public:
  using WithChildren::WithChildren;
  Flex&& with_gap(float v) && { return set(gap_, v); }
  Flex&& with_vertical(bool v) && { return set(vertical_, v); }
  // Wrapping takes precedence: the hint for wrapped lines ignores with_vertical and the styled
  // padding.
  Flex&& with_wrap(bool v) && { return set(wrap_, v); }
  Flex&& with_align_items(widget::tree::layout::CrossAlign v) && { return set(align_items_, v); }
  Flex&& with_justify(widget::tree::layout::MainAlign v) && { return set(justify_, v); }

  std::unique_ptr<widget::Element> build() const override;

  // Public because FlexElement::take reads the fields directly.
  float gap_ = 0;
  bool vertical_ = false;
  bool wrap_ = false;
  widget::tree::layout::CrossAlign align_items_ = widget::tree::layout::CrossAlign::Start;
  widget::tree::layout::MainAlign justify_ = widget::tree::layout::MainAlign::Start;
};

class FlexElement : public TypedElement<Flex> {
 public:
  explicit FlexElement(const Flex& widget) { take(widget); }

  void update_from(const Flex& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  bool is_hit_transparent() const override { return true; }
  static constexpr std::string_view TYPE_NAME = "Flex";
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  // Shared by the constructor and update_from; a new setting that is not copied here would never
  // reach the element.
  void take(const Flex& widget);

  float gap_ = 0;
  bool vertical_ = false;
  bool wrap_ = false;
  widget::tree::layout::CrossAlign align_items_{};
  widget::tree::layout::MainAlign justify_{};
};

}  // namespace qelt2::widgets::containers
