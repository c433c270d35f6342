#pragma once

#include <concepts>
#include <vector>

#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/child_widgets.h"

namespace qelt2::widgets::containers {

// The child part of the containers with at most one child.
class SingleChild {
 public:
  SingleChild() = default;
  explicit SingleChild(WidgetPtr child) : child_(std::move(child)) {}

  void mount(widget::tree::WidgetTree& tree, qelt2::NodeId id) const {
    widget::mount_widgets(tree, id, widget_pointers(child_));
  }
  std::vector<const widget::Widget*> pointers() const { return widget_pointers(child_); }
  bool present() const { return child_ != nullptr; }

 private:
  WidgetPtr child_;
};

// The child part of the containers with a list of children, in order.
class ChildList {
 public:
  template <std::derived_from<widget::Widget>... W>
  explicit ChildList(W... children) {
    (children_.push_back(share_widget(std::move(children))), ...);
  }

  void add(WidgetPtr child) { children_.push_back(std::move(child)); }
  void mount(widget::tree::WidgetTree& tree, qelt2::NodeId id) const {
    widget::mount_widgets(tree, id, widget_pointers(children_));
  }
  std::vector<const widget::Widget*> pointers() const { return widget_pointers(children_); }

 private:
  std::vector<WidgetPtr> children_;
};

// The builder part of a widget with a list of children; `Self` is the widget type.
template <class Self>
class WithChildren : public widget::Widget {
 public:
  WithChildren() = default;
  template <ChildWidget<Self>... W>
  explicit WithChildren(W... children) : children_(std::move(children)...) {}

  template <class W>
  Self&& child(W widget) && {
    children_.add(share_widget(std::move(widget)));
    return std::move(static_cast<Self&>(*this));
  }
  // The same on a named builder, for children added in a loop.
  template <class W>
  Self& child(W widget) & {
    children_.add(share_widget(std::move(widget)));
    return static_cast<Self&>(*this);
  }

  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override {
    children_.mount(tree, id);
  }
  std::vector<const widget::Widget*> children() const override { return children_.pointers(); }

 protected:
  // The builder step of one field.
  template <class T, class V>
  Self&& set(T& field, V value) {
    field = std::move(value);
    return std::move(static_cast<Self&>(*this));
  }

 private:
  ChildList children_;
};

}  // namespace qelt2::widgets::containers
