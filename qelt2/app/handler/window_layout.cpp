/*
 * Makes the root fill exactly what the insets leave of the window; the tree's insets must be set
 * before the call.
 */
#include "qelt2/app/handler/window_layout.h"

namespace qelt2::app::handler {

void lay_out_window(widget::tree::WidgetTree& tree, NodeId root, window::LogicalSize logical) {
  tree.layout_state().content_origin = {tree.layout_state().insets.left, tree.layout_state().insets.top};
  tree.layout(root, widget::tree::layout::tight(window::available_layout_size(logical, tree.layout_state().insets)));
}

}  // namespace qelt2::app::handler
