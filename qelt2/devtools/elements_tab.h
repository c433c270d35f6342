#pragma once

#include <string>

#include "qelt2/core/geometry.h"
#include "qelt2/devtools/dev_tools.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

// The element tree: the picker banner while picking, then one row per listed node.
void paint_elements_tab(render::display_list::DisplayList& list, const Rect& content, const DevTools& tools,
                        const widget::tree::WidgetTree& tree);

// The type name a row and the Styles tab show for the element.
std::string shown_type_name(const widget::Element& element);

}  // namespace qelt2::devtools
