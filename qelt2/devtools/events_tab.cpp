/*
 * Paints the event log: a fixed strip showing whether recording is paused, then a scrolled list of
 * records with time, description and coloured result. The ring is read from its end backwards, so
 * the newest record lands at the top. Scrolling shifts the rows but not the strip.
 */
#include "qelt2/devtools/events_tab.h"

#include "qelt2/core/number_format.h"
#include "qelt2/devtools/colors.h"
#include "qelt2/devtools/draw.h"
#include "qelt2/devtools/element_rows.h"

namespace qelt2::devtools {
namespace {

Color result_color(std::string_view result) {
  if (result == "Handled") return {0.298f, 0.686f, 0.314f, 1};
  if (result == "Captured") return colors::SELECTOR_BLUE;
  return {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace

void paint_events_panel(render::display_list::DisplayList& list, const Rect& c, const Ring<EventRecord>& events,
                        bool paused, float scroll) {
  list.push_clip(c);
  fill(list, {c.x, c.y, c.width, ROW_HEIGHT}, paused ? Color{0.6f, 0.2f, 0.2f, 0.3f} : Color{0.2f, 0.4f, 0.2f, 0.3f});
  if (paused) {
    text(list, "PAUSED (click to resume)", {c.x + 4, c.y + 2, c.width - 8, 14}, {1, 0.4f, 0.4f, 1}, 12);
  } else {
    text(list, "RECORDING (click to pause)", {c.x + 4, c.y + 2, c.width - 8, 14}, {0.4f, 0.8f, 0.4f, 1}, 12);
  }
  fill(list, {c.x, c.y + 20, c.width, 1}, colors::LINE_GREY);
  const float top = c.y + 23;
  float r = top - scroll;
  // The test comes before the decrement, so an empty ring ends the loop before an index is used.
  for (std::size_t i = events.size(); i-- > 0; r += ROW_HEIGHT) {
    if (r >= c.y + c.height) break;
    // A row wholly above the list's top is skipped, but r still advances; at scroll 18 the newest
    // row is the first to go.
    if (r + ROW_HEIGHT <= top) continue;
    const EventRecord& record = events[i];
    text(list, "[" + fixed_f64(record.time_ms / 1000, 2) + "s]", {c.x + 2, r + 2, 60, 14}, colors::LABEL_GREY, 10);
    text(list, record.description, {c.x + 62, r + 2, c.width - 130, 14}, colors::TEXT_LIGHT, 12);
    text(list, record.result, {c.x + c.width - 66, r + 2, 62, 14}, result_color(record.result), 10);
  }
  list.pop_clip();
}

}  // namespace qelt2::devtools
