#pragma once

#include "qelt2/core/geometry.h"
#include "qelt2/devtools/dev_tools.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

// The panel's frame: its background and left border, the tab strip and the resize indicator.
void paint_panel_background(render::display_list::DisplayList& list, const Rect& panel);
void paint_devtools_tabs(render::display_list::DisplayList& list, const Rect& panel, Tab active);
void paint_resize_indicator(render::display_list::DisplayList& list, const Rect& panel, bool resizing);

// A black bar across the content with a title.
void paint_section_header(render::display_list::DisplayList& list, const Rect& content, float y,
                          std::string_view title);

}  // namespace qelt2::devtools
