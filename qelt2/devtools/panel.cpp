/*
 * Draws the parts of the panel that don't depend on a tab's content, plus the title bar that tabs
 * reuse for their sections. The functions hold no state and append in call order, so the
 * background has to be painted before the tabs and the resize indicator.
 */
#include "qelt2/devtools/panel.h"

#include <array>
#include <string_view>

#include "qelt2/devtools/colors.h"
#include "qelt2/devtools/draw.h"
#include "qelt2/devtools/element_rows.h"

namespace qelt2::devtools {

void paint_panel_background(render::display_list::DisplayList& list, const Rect& panel) {
  fill(list, panel, {0, 0, 0, 0.85f});
  fill(list, {panel.x, panel.y, 1, panel.height}, colors::LINE_GREY);
}

void paint_devtools_tabs(render::display_list::DisplayList& list, const Rect& panel, Tab active) {
  // The index is compared with the numeric value of the active Tab, so this order must match the
  // enumerators.
  static constexpr std::array<std::string_view, 4> LABELS{"Elements", "Styles", "Profiler", "Events"};
  fill(list, {panel.x, panel.y, panel.width, TAB_HEIGHT}, colors::BAR_BLACK);
  const float tab = panel.width * 0.25f;
  for (std::size_t i = 0; i < LABELS.size(); ++i) {
    const float x = panel.x + static_cast<float>(i) * tab;
    const bool is_active = static_cast<std::size_t>(active) == i;
    if (is_active) {
      fill(list, {x, panel.y, tab, TAB_HEIGHT}, {0.1f, 0.1f, 0.1f, 0.9f});
      // The two-pixel underline ends at 32, flush with the bottom of the strip.
      fill(list, {x, panel.y + 30, tab, 2}, colors::ACCENT_BLUE);
    }
    text(list, LABELS[i], {x + 4, panel.y + 10, tab - 8, 14}, is_active ? colors::TEXT_LIGHT : colors::LABEL_GREY, 12);
  }
  fill(list, {panel.x, panel.y + TAB_HEIGHT, panel.width, 1}, colors::LINE_GREY);
}

void paint_resize_indicator(render::display_list::DisplayList& list, const Rect& panel, bool resizing) {
  // Covers the panel's left border, from one pixel outside it to three inside.
  if (resizing) fill(list, {panel.x - 1, panel.y, 4, panel.height}, with_alpha(colors::ACCENT_BLUE, 0.6f));
}

void paint_section_header(render::display_list::DisplayList& list, const Rect& content, float y,
                          std::string_view title) {
  fill(list, {content.x, y, content.width, ROW_HEIGHT}, colors::BAR_BLACK);
  text(list, title, {content.x + 4, y + 2, content.width - 8, 14}, colors::TEXT_LIGHT, 12);
}

}  // namespace qelt2::devtools
