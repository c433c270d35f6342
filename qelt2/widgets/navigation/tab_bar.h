#pragma once

// The strip that holds tabs: as wide as it is given, its children in one row (all of equal
// width when the style says "--tab-fill: equal"), over its own background and bottom rule.

#include <memory>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::navigation {

class TabBar : public widget::Widget, public widget::WithClasses<TabBar> {
 public:
  TabBar() = default;
  template <class... W>
  explicit TabBar(W... tabs) : tabs_{share_widget(std::move(tabs))...} {}

  template <class W>
  TabBar&& child(W tab) && {
    tabs_.push_back(share_widget(std::move(tab)));
    return std::move(*this);
  }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override {
    widget::mount_widgets(tree, id, children());
  }
  std::vector<const widget::Widget*> children() const override { return widget_pointers(tabs_); }
  const std::vector<std::string>& classes() const override { return class_list_; }

 private:
  std::vector<WidgetPtr> tabs_;
};

class TabBarElement : public TypedElement<TabBar> {
 public:
  static constexpr std::string_view TYPE_NAME = "TabBar";

  void update_from(const TabBar& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool equal_width() const { return equal_width_; }

 private:
  void read_style(const zss::ComputedStyle& style) override;

  bool equal_width_ = false;
};

}  // namespace qelt2::widgets::navigation
