#include "qelt2/widget/widget.h"

#include "qelt2/widget/element.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget {

const std::vector<std::string>& Widget::classes() const {
  static const std::vector<std::string> none;
  return none;
}

const InlineStyle& Widget::inline_style() const {
  static const InlineStyle none;
  return none;
}

void mount_widgets(tree::WidgetTree& tree, NodeId parent, const std::vector<const Widget*>& children) {
  // Through the tree's own mount, so a child's classes and inline style hold from its first frame.
  for (const Widget* child : children) tree.mount(*child, parent);
}

}  // namespace qelt2::widget
