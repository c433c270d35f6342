/*
 * Builds a row from the inside out: the icon, the name and a second line chosen by the caller are
 * laid out first, then wrapped in a box whose class carries the resource's code. Rows that have a
 * reading pass through one more step in between, which appends the time; a row for an unread
 * device goes straight to the box. The texts are worked out while the row is built.
 */
#include "orvel_nuv/pages/dashboard/event_rows.h"

#include <string>

#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/pages/dashboard/event_row_texts.h"
#include "orvel_nuv/pages/dashboard/view_parts.h"
#include "orvel_nuv/components/device_looks/card_texts.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::dashboard {
namespace device_looks = components::device_looks;

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;

// "cold-water" of "t-res-cold-water".
std::string_view resource_code(models::ResourceType kind) {
  // Cuts off the first six characters by length alone, without comparing them, so a look's colour
  // class must start with this prefix; substr throws std::out_of_range for a shorter one.
  return device_looks::resource_look(kind).colour_class.substr(std::string_view("t-res-").size());
}

// A template, so that the second line may be a single text or a Row of two texts.
template <class Line>
Row row_content(const models::Device& device, Line second_line) {
  const device_looks::ResourceLook& look = device_looks::resource_look(device.resource_type);
  // The text column grows into the width left over, which pushes a time appended later to the
  // row's right end.
  return Row(sized_icon(look.glyph, 20, look.colour_class),
             grow_box(Column(classed_text(device.name, "event-title"), std::move(second_line)).with_gap(2)))
      .with_gap(10)
      .with_cross_align(CrossAlign::Center);
}

w::WidgetPtr event_box(const models::Device& device, Row content) {
  const std::string classes = "event-item event-item-" + std::string(resource_code(device.resource_type));
  return w::share_widget(w::styled(w::containers::DecoratedBox(std::move(content))).class_(classes));
}

template <class Line>
w::WidgetPtr timed_row(const models::Device& device, const models::Reading& reading, Line second_line) {
  Row content = row_content(device, std::move(second_line));
  // The time must be added before the content is moved into the box below.
  content.child(classed_text(i18n::utc_time_text(reading.timestamp, i18n::TimePattern::Clock), "event-time"));
  return event_box(device, std::move(content));
}

}  // namespace

w::WidgetPtr recent_row(const models::Device& device, const models::Reading& reading, i18n::Language lang) {
  // Not const, because both strings are moved out into their widgets.
  ReadingValueTexts texts = reading_value_texts(reading, lang);
  Row line = Row(classed_text(std::move(texts.parameter), "event-param"), classed_text(std::move(texts.value), "event-value"))
                 .with_gap(8);
  return timed_row(device, reading, std::move(line));
}

w::WidgetPtr fault_row(const models::Device& device, const models::Reading& reading, i18n::Language lang) {
  return timed_row(device, reading, classed_text(fault_reason_text(reading.status, lang), "event-fault-reason"));
}

w::WidgetPtr unread_row(const models::Device& device, const std::optional<json::DateTime>& last_ok,
                        i18n::Language lang) {
  return event_box(device, row_content(device, classed_text(read_state_text(last_ok, lang), "event-param")));
}

}  // namespace orvel_nuv::pages::dashboard
