#include "qelt2/app/handler/window_layout.h"

namespace qelt2::app::handler {

void lay_out_window(widget::tree::WidgetTree& tree, NodeId root, window::LogicalSize logical) {
  tree.content_origin = {tree.insets.left, tree.insets.top};
  tree.layout(root, widget::tree::layout::tight(window::available_layout_size(logical, tree.insets)));
}

}  // namespace qelt2::app::handler
