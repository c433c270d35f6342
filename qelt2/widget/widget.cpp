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
  for (const Widget* child : children) {
    const NodeId id = tree.insert(child->build(), parent, widget_type_of(*child), {});
    child->mount_children(tree, id);
  }
}

}  // namespace qelt2::widget
