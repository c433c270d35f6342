/*
 * The widget carries the child into the tree, while the element claims the space: all of a bounded
 * axis, the minimum of an unbounded one. CenterElement overrides no layout hint, so the child's
 * place comes from what its base class supplies.
 */
#pragma once

// Centres its single child in its box.

#include <memory>
#include <string_view>

#include "qelt2/widget/element_base.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class Center : public widget::Widget {
 public:
  Center() = default;
  template <ChildWidget<Center> W>
  explicit Center(W child) : child_(share_widget(std::move(child))) {}

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

 private:
  SingleChild child_;
};

class CenterElement : public TypedElement<Center, widget::ElementBase> {
 public:
  void update_from(const Center& next) override;
  Size measure(const Constraints& c) override;
  // The box covers its whole bounded area, the empty part around the child included, so it does
  // not count as a hit itself.
  bool is_hit_transparent() const override { return true; }
  static constexpr std::string_view TYPE_NAME = "Center";
  std::string_view type_name() const override { return TYPE_NAME; }
};

}  // namespace qelt2::widgets::containers
