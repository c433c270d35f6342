/*
 * Describes children that share one area, and the element that stands for them in the widget tree.
 * The clip flag on the description defaults to off; the element takes its own copy and answers
 * clips_children from it. Placement is not worked out in this header but named through the layout
 * hint.
 */
#pragma once

// Lays its children over each other, the first at the bottom.

#include <memory>
#include <string_view>
#include <vector>

#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class Stack : public WithChildren<Stack> {
 public:
  using WithChildren::WithChildren;
  // Rvalue-qualified, so it chains on a temporary; a named Stack needs std::move first.
  Stack&& with_clip(bool v) && { return set(clip_, v); }

  std::unique_ptr<widget::Element> build() const override;
  bool clips() const { return clip_; }

 private:
  bool clip_ = false;
};

class StackElement : public TypedElement<Stack> {
 public:
  explicit StackElement(bool clip) : clip_(clip) {}

  void update_from(const Stack& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override { return widget::tree::layout::hint::Stack{}; }
  bool clips_children() const override { return clip_; }
  bool is_hit_transparent() const override { return true; }
  static constexpr std::string_view TYPE_NAME = "Stack";
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  // Has no initializer, so the constructor must supply it.
  bool clip_;
};

}  // namespace qelt2::widgets::containers
