#pragma once

#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/window/window_metrics.h"

namespace qelt2::app::handler {

// Lays a window's tree out for its logical size less the tree's insets, recording the insets'
// corner as the content origin.
void lay_out_window(widget::tree::WidgetTree& tree, NodeId root, window::LogicalSize logical);

}  // namespace qelt2::app::handler
