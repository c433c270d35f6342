/*
 * Composes one frame of the tools: element highlights first, then the side panel with its tabs,
 * then the active tab's content. That order lets the panel cover highlights that reach under it.
 * Nothing is stored here; the tabs read the tools' state and append to the same display list.
 */
#include "qelt2/devtools/dev_tools.h"
#include "qelt2/devtools/element_rows.h"
#include "qelt2/devtools/elements_tab.h"
#include "qelt2/devtools/events_tab.h"
#include "qelt2/devtools/highlight.h"
#include "qelt2/devtools/panel.h"
#include "qelt2/devtools/profiler_tab.h"
#include "qelt2/devtools/styles_tab.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

void DevTools::paint(render::display_list::DisplayList& list, const widget::tree::WidgetTree& tree,
                     const zss::StyleSheet& sheet) const {
  const float width = list.viewport_width();
  const float height = list.viewport_height();
  // Returning before the layer is pushed keeps push and pop balanced.
  if (!open || width <= 0 || height <= 0) return;
  list.push_layer_local();
  paint_highlights(list, *this, tree);
  const Rect panel{panel_x(width), 0, panel_width, height};
  paint_panel_background(list, panel);
  paint_devtools_tabs(list, panel, active_tab);
  paint_resize_indicator(list, panel, resizing);
  // The content is inset 8 pixels on each side and starts below the tab strip and its one-pixel
  // line.
  const Rect content{panel.x + 8, CONTENT_TOP, panel_width - 16, height - CONTENT_TOP};
  switch (active_tab) {
    case Tab::Elements:
      paint_elements_tab(list, content, *this, tree);
      break;
    case Tab::Styles:
      paint_styles_panel(list, content, tree, sheet, selected, styles_scroll);
      break;
    case Tab::Profiler:
      paint_perf_hud(list, content, frames);
      break;
    case Tab::Events:
      paint_events_panel(list, content, events, events_paused, events_scroll);
      break;
  }
  list.pop_layer();
}

}  // namespace qelt2::devtools
