#pragma once

#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widget/tree/layout/layout_hint.h"
#include "qelt2/widget/tree/node.h"
#include "qelt2/widget/tree/widget_tree.h"

// The measure rule of each layout kind for a node with children. The frame around them
// (visibility, cache, log lines, the final measure) is WidgetTree::measure.
namespace qelt2::widget::tree::layout::measure {

Size measure_center(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_stack(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_loose(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_padding(WidgetTree& tree, Node& node, const Constraints& c, const hint::Padding& h);
// A Column or a Row: children one after the other along the main axis.
struct Linear {
  bool column = true;
  float gap = 0;
  float offset = 0;  // before the first child, rows only
  CrossAlign cross_align = CrossAlign::Start;
  bool fill_width = false;  // takes the whole finite width
  float padding_left = 0;
  float padding_top = 0;
  float padding_right = 0;
  float padding_bottom = 0;
};
Linear linear_of(const hint::Column& h);
Linear linear_of(const hint::Row& h);
Size measure_linear(WidgetTree& tree, Node& node, const Constraints& c, const Linear& h);
Size measure_tab_bar(WidgetTree& tree, Node& node, const Constraints& c, const hint::TabBar& h);
Size measure_scroll(WidgetTree& tree, Node& node, const Constraints& c, const hint::Scroll& h);
Size measure_container(WidgetTree& tree, Node& node, const Constraints& c, const hint::Container& h);
Size measure_grid(WidgetTree& tree, Node& node, const Constraints& c, const hint::Grid& h);
Size measure_flex(WidgetTree& tree, Node& node, const Constraints& c, const hint::Flex& h);
Size measure_split(WidgetTree& tree, Node& node, const Constraints& c, const hint::Split& h);
Size measure_pages(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_animated_size(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_portal(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_floating_window(WidgetTree& tree, Node& node, const Constraints& c);
Size measure_tooltip(WidgetTree& tree, Node& node, const Constraints& c);

}  // namespace qelt2::widget::tree::layout::measure
