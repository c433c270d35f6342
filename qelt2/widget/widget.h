#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/widget/inline_style.h"

namespace qelt2::widget::tree {
class WidgetTree;
}

namespace qelt2::widget {

class Element;

// A short-lived description that pages compose (a text, a row of children, a button with its
// handler). The tree turns it into an Element once and afterwards only updates that element
// from later widgets of the same type at the same place.
class Widget {
 public:
  virtual ~Widget() = default;

  // The identity of the concrete widget type; the tree compares it with the node's.
  virtual std::type_index type_id() const { return typeid(*this); }
  // Makes the element from the widget's properties, leaving the widget intact.
  virtual std::unique_ptr<Element> build() const = 0;
  virtual bool same_type(const Widget& other) const { return typeid(*this) == typeid(other); }
  // The widget as a type-erased value: elements recover their own type with dynamic_cast.
  virtual const Widget& as_any() const { return *this; }
  virtual Widget& as_any_mut() { return *this; }
  // Builds and inserts each child under the parent, then mounts the child's own children.
  virtual void mount_children(tree::WidgetTree& /*tree*/, NodeId /*parent*/) const {}
  virtual std::vector<const Widget*> children() const { return {}; }
  virtual const std::vector<std::string>& classes() const;
  virtual const InlineStyle& inline_style() const;
};

// The type identity the tree records for a widget: that of its type-erased view.
inline std::type_index widget_type_of(const Widget& widget) {
  const Widget& view = widget.as_any();
  return typeid(view);
}

// The usual mount_children of a widget with children.
void mount_widgets(tree::WidgetTree& tree, NodeId parent, const std::vector<const Widget*>& children);

}  // namespace qelt2::widget
