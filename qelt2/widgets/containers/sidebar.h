#pragma once

// The side panel: a full-height column, 240 px wide unless styled, of an optional header, the
// items and an optional footer, with a background and a right edge line when styled.

#include <memory>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class Sidebar : public widget::Widget, public widget::WithClasses<Sidebar> {
 public:
  template <class W>
  Sidebar&& item(W widget) && {
    items_.add(share_widget(std::move(widget)));
    return std::move(*this);
  }
  template <class W>
  Sidebar&& with_header(W widget) && {
    header_ = SingleChild(share_widget(std::move(widget)));
    return std::move(*this);
  }
  template <class W>
  Sidebar&& with_footer(W widget) && {
    footer_ = SingleChild(share_widget(std::move(widget)));
    return std::move(*this);
  }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override {
    widget::mount_widgets(tree, id, children());
  }
  // Header, items, footer, whatever order the builder set them in.
  std::vector<const widget::Widget*> children() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

 private:
  SingleChild header_;
  ChildList items_;
  SingleChild footer_;
};

class SidebarElement : public TypedElement<Sidebar> {
 public:
  static constexpr std::string_view TYPE_NAME = "Sidebar";

  void update_from(const Sidebar& next) override;
  void set_classes(std::vector<std::string> classes) override;
  void apply_effects(const zss::ComputedStyle&, const widget::StateStyles&) override {}
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  std::string_view type_name() const override { return TYPE_NAME; }
};

}  // namespace qelt2::widgets::containers
