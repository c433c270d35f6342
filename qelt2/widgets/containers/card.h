#pragma once

// A panel with one child: a white rounded background, 16 px padding and a soft drop shadow,
// each restylable.

#include <array>
#include <memory>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class Card : public widget::Widget {
 public:
  Card() = default;
  template <ChildWidget<Card> W>
  explicit Card(W child) : child_(share_widget(std::move(child))) {}

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

 private:
  SingleChild child_;
};

class CardElement : public TypedElement<Card> {
 public:
  static constexpr std::string_view TYPE_NAME = "Card";

  void update_from(const Card& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  bool clips_children() const override { return true; }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  float elevation() const { return elevation_; }

 private:
  void read_style(const zss::ComputedStyle& style) override;

  Color color_{1, 1, 1, 1};
  float elevation_ = 2;
  // Left, right, top, bottom; each kept from the last style that set it.
  std::array<float, 4> padding_{16, 16, 16, 16};
};

}  // namespace qelt2::widgets::containers
