/*
 * The widget resolves one common inset and four optional sides into an array, which the element
 * copies when it is built or updated. The element's read_style then writes the styled sides over
 * that copy, and measuring and layout work from the result.
 */
#pragma once

// Insets its single child; the style's padding sides replace the built ones.

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class Padding : public widget::Widget {
 public:
  Padding() = default;
  // The common value fills just the sides that no with_ call sets, whatever the order of the
  // calls.
  template <class W>
  explicit Padding(float all, W child) : all_(all), child_(share_widget(std::move(child))) {}

  Padding&& with_left(float v) && { return side(left_, v); }
  Padding&& with_right(float v) && { return side(right_, v); }
  Padding&& with_top(float v) && { return side(top_, v); }
  Padding&& with_bottom(float v) && { return side(bottom_, v); }
  Padding&& with_clip(bool v) && {
    clip_ = v;
    return std::move(*this);
  }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

  // Left, right, top, bottom: each side as given, else `all`.
  std::array<float, 4> insets() const {
    // Padding(8, child).with_left(2) gives 2, 8, 8, 8.
    return {left_.value_or(all_), right_.value_or(all_), top_.value_or(all_), bottom_.value_or(all_)};
  }
  bool clips() const { return clip_; }

 private:
  // Returns the builder itself, not a copy, so the chain must be used before its temporary ends.
  Padding&& side(std::optional<float>& field, float v) {
    field = v;
    return std::move(*this);
  }

  // Optional so that a side set to 0 differs from an unset one, which takes all_.
  std::optional<float> left_, right_, top_, bottom_;
  float all_ = 0;
  SingleChild child_;
  bool clip_ = false;
};

class PaddingElement : public TypedElement<Padding> {
 public:
  explicit PaddingElement(const Padding& widget) : insets_(widget.insets()), clip_(widget.clips()) {}

  void update_from(const Padding& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  // The widget's flag alone decides; unlike DecoratedBox, the style's overflow is not consulted.
  bool clips_children() const override { return clip_; }
  bool is_hit_transparent() const override { return true; }
  static constexpr std::string_view TYPE_NAME = "Padding";
  std::string_view type_name() const override { return TYPE_NAME; }

  const std::array<float, 4>& insets() const { return insets_; }

 private:
  void read_style(const zss::ComputedStyle& style) override;

  // Left, right, top, bottom, while the layout hint takes left, top, right, bottom; layout_hint
  // swaps the middle two.
  std::array<float, 4> insets_;
  bool clip_;
};

}  // namespace qelt2::widgets::containers
