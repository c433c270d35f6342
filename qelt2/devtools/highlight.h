#pragma once

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/devtools/dev_tools.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

// The hovered element's outline, then the selected one's with its margin bands.
void paint_highlights(render::display_list::DisplayList& list, const DevTools& tools,
                      const widget::tree::WidgetTree& tree);

// The name-and-size tag above the element (below it at the window's top edge).
void paint_highlight_label(render::display_list::DisplayList& list, const widget::Element& element,
                           const Rect& bounds, const Color& color);

}  // namespace qelt2::devtools
