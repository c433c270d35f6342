#pragma once

// The wrapper that gives a widget without a class list of its own (Text, DecoratedBox) style
// classes and inline declarations. The tree sees the inner widget's type, so a bare and a
// styled widget of one type update the same element.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/inline_style.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widget/widget.h"

namespace qelt2::widgets {

template <class W>
class Styled : public widget::Widget, public widget::WithClasses<Styled<W>> {
 public:
  explicit Styled(W inner) : inner_(std::move(inner)) {}

  // Adds one inline declaration; a later one of the same name wins in the cascade.
  Styled&& style(std::string name, zss::StyleValue value) && {
    inline_style_.emplace_back(std::move(name), std::move(value));
    return std::move(*this);
  }

  std::type_index type_id() const override { return typeid(Styled<W>); }
  std::unique_ptr<widget::Element> build() const override {
    std::unique_ptr<widget::Element> element = inner_.build();
    if (!this->class_list_.empty()) element->set_classes(this->class_list_);
    if (!inline_style_.empty()) element->set_inline_style(inline_style_);
    return element;
  }
  bool same_type(const widget::Widget& other) const override { return widget::widget_type_of(other) == typeid(W); }
  const widget::Widget& as_any() const override { return inner_; }
  widget::Widget& as_any_mut() override { return inner_; }
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override {
    inner_.mount_children(tree, id);
  }
  std::vector<const widget::Widget*> children() const override { return inner_.children(); }
  const std::vector<std::string>& classes() const override { return this->class_list_; }
  const widget::InlineStyle& inline_style() const override { return inline_style_; }

  const W& inner() const { return inner_; }

 private:
  W inner_;
  widget::InlineStyle inline_style_;
};

template <class W>
Styled<W> styled(W inner) {
  return Styled<W>(std::move(inner));
}

}  // namespace qelt2::widgets
