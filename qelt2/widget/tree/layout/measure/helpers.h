#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "qelt2/widget/element.h"
#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/size_request.h"
#include "qelt2/widget/tree/node.h"
#include "qelt2/widget/tree/widget_tree.h"

// The conventions the measure rules of every layout kind share.
namespace qelt2::widget::tree::layout::measure {

inline constexpr float INF = std::numeric_limits<float>::infinity();

// Per axis the smaller of the value and the maximum; a NaN value gives the maximum.
Size limit_to_max(Size size, const Constraints& c);
// The element's own minimum, then its own maximum, where set.
float apply_limits(float value, std::optional<float> min, std::optional<float> max);
Size clamp_to_constraints(Size size, const Constraints& c);

// The element's styled size and limits under the available size; a value that is not finite
// counts as not set, so no style value can carry a NaN into a clamp.
SizeRequest request_of(const Element& element, const Constraints& c);
SizeLimits limits_of(const Element& element, const Constraints& c);
// The element's own measure; a NaN side counts as 0.
Size own_measure(Element& element, const Constraints& c);
// The margins layout uses for the node: its style margins when set, else the element's.
Margins margins_of(const Node& node);
// The node's flex-grow factor; above 0 makes it an expanding child.
float grow_of(const Node& node);

// Measures child i of the id list; a missing child is 0 by 0.
Size measure_child(WidgetTree& tree, const Node& parent, std::size_t i, const Constraints& c);

// The cached size of the child in the slot when it lies far outside the innermost scrolled
// viewport (y is its top in its parent); none when it is to be measured.
std::optional<Size> skip_offscreen_child(const WidgetTree& tree, std::uint32_t slot, float y);

// The largest width and height of two sizes, ignoring NaN.
Size largest(Size a, Size b);

// Writes a log line at the tree's current depth; call only when the switch is on.
void log(const WidgetTree& tree, const std::string& message);
// "WxH" with one decimal each.
std::string log_size(Size size);

}  // namespace qelt2::widget::tree::layout::measure
