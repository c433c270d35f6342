#pragma once

namespace qelt2::widget::tree {
class WidgetTree;
}

namespace qelt2::widget::tree::layout {

// Brings the layout-written overlay entries in line with what the elements report: entries of
// elements that report none go, reported ones are updated in place or appended on top.
// Entries registered by event handlers stay unless their element reports a placement.
void layout_overlays(WidgetTree& tree);

}  // namespace qelt2::widget::tree::layout
