/*
 * Builds the toolbar over the readings: device, data kind, period preset, dates and actions.
 * `readings_toolbar_view` wraps `readings_toolbar` in a reactive part, so the signals read while
 * building trigger its rebuild, and the controls write back through signal handles they copy.
 * Dates go both ways in UTC: `utc_date_parts` splits an instant for the pickers, and
 * `picked_utc_time` turns a pick back into one, or into nothing if the date does not exist.
 */
#include "orvel_nuv/pages/readings/toolbar.h"

#include <array>
#include <string>
#include <vector>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/device_choice.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/flex.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/popup/dropdown.h"

namespace orvel_nuv::pages::readings {

namespace {

namespace w = qelt2::widgets;
using w::containers::DecoratedBox;
using w::containers::Row;
using w::pickers::PickerDate;
using namespace std::chrono_literals;

// 86399 seconds. A picked end date is stored as its last second, so that day belongs to the
// period.
constexpr std::chrono::seconds END_OF_DAY = 23h + 59min + 59s;

struct KindSegment {
  std::string_view key;
  std::string_view icon;
};
// The position is what `data_type` stores: 0 daily, 1 hourly, 2 monthly. Reordering the entries
// changes what a stored index means.
constexpr std::array<KindSegment, 3> KIND_SEGMENTS{{
    {"readings.daily", "\ue916"},
    {"readings.hourly", "\ue8b5"},
    {"readings.monthly", "\ue935"},
}};

// The order must be that of `ReadingsPreset`, as indices and enum values are cast into each other
// without a lookup.
constexpr std::array<std::string_view, 6> PRESET_KEYS{
    "readings.preset.day",  "readings.preset.week", "readings.preset.month",
    "readings.preset.quarter", "readings.preset.year", "readings.preset.custom",
};

using i18n::translated;

Row group(float gap = 0) {
  return Row().with_gap(gap).with_cross_align(w::containers::CrossAlign::Center).class_("readings-toolbar-group");
}

w::Styled<DecoratedBox> divider() { return w::styled(DecoratedBox()).class_("readings-toolbar-divider"); }

// The dropdown works with strings: `device_choice_value` gives the one for the chosen id, and
// `select_readings_device` takes the picked one. The callback holds the signals instead of the
// list read for this build.
w::popup::Dropdown device_dropdown(const ToolbarInputs& in, const context::DeviceList& devices,
                                   const std::optional<json::Uuid>& device, i18n::Language lang) {
  return w::popup::Dropdown(device_choices(devices))
      .with_placeholder(translated("readings.select_device", lang))
      .with_width(qelt2::zss::StyleSize{320})
      .with_on_change(w::Callback<std::string>([devices = in.devices, selected = in.state.device](std::string value) {
        select_readings_device(devices, selected, value);
      }))
      .with_selected(device_choice_value(devices, device));
}

w::input::SegmentedButton kind_buttons(const ToolbarInputs& in, i18n::Language lang) {
  std::vector<w::input::Segment> segments;
  for (const KindSegment& s : KIND_SEGMENTS) segments.push_back({translated(s.key, lang), std::string(s.icon)});
  return w::input::SegmentedButton(std::move(segments), in.state.data_type.get())
      .with_on_change(w::Callback<std::size_t>([kind = in.state.data_type](std::size_t i) { kind.set(i); }));
}

w::input::SegmentedButton preset_buttons(const ToolbarInputs& in, ReadingsPreset preset, i18n::Language lang) {
  std::vector<w::input::Segment> segments;
  for (const std::string_view key : PRESET_KEYS) segments.push_back({translated(key, lang), std::nullopt});
  return w::input::SegmentedButton(std::move(segments), static_cast<std::size_t>(preset))
      .with_on_change(w::Callback<std::size_t>([state = in.state](std::size_t i) {
        // The bound keeps the cast within the six presets.
        if (i < PRESET_KEYS.size()) set_readings_preset(state, static_cast<ReadingsPreset>(i));
      }));
}

// Picks change the date only while the preset is custom; otherwise the dates follow the preset.
w::pickers::DatePicker date_picker(const json::DateTime& shown, bool custom,
                                   const qelt2::signal::Signal<json::DateTime>& target, std::chrono::seconds time) {
  auto picker = w::pickers::DatePicker()
                    .with_placeholder("Select date...")
                    .with_selected(utc_date_parts(shown))
                    .with_width({w::pickers::PickerWidth::Kind::Pixels, 140});
  if (!custom) return picker;
  return std::move(picker).with_on_change(w::Callback<PickerDate>([target, time](PickerDate date) {
    // A date that does not exist gives nothing, and the target keeps its value.
    if (const auto at = picked_utc_time(date, time)) target.set(*at);
  }));
}

// The two ends get different times: picking 05.12.2026 in both stores 00:00:00 for the start and
// 23:59:59 for the end, so a period of one day is not reversed.
Row period_group(const ToolbarInputs& in, ReadingsPreset preset, i18n::Language lang) {
  const json::DateTime from = in.state.from.get();
  const json::DateTime to = in.state.to.get();
  const bool custom = preset == ReadingsPreset::Custom;
  Row row = group(6);
  row.child(w::styled(w::basic::Text(translated("readings.from", lang))).class_("readings-toolbar-label"))
      .child(date_picker(from, custom, in.state.from, 0s))
      .child(w::styled(w::basic::Text(translated("readings.to", lang))).class_("readings-toolbar-label"))
      .child(date_picker(to, custom, in.state.to, END_OF_DAY));
  // A reversed period is reported here but not swapped; equal times pass.
  if (from > to) row.child(w::styled(w::basic::Text(translated("readings.period_reversed", lang))).class_("readings-toolbar-warning"));
  return row;
}

w::Styled<w::input::Button> action_button(std::string_view key, std::string_view icon, std::string_view classes,
                                          const ReadingsAction& action, i18n::Language lang) {
  // The callback copies the shared pointer, which keeps the action alive for as long as the button
  // can be clicked. It is called without a test, so `action` must hold a function.
  return w::styled(w::input::Button(translated(key, lang))
                       .with_icon(std::string(icon))
                       .with_on_click(w::Callback<>([action] { (*action)(); })))
      .class_(classes);
}

Row action_group(const ToolbarInputs& in, bool a4, i18n::Language lang) {
  const ReadingsActions& a = in.actions;
  // Made with the same shape as the page's actions so that `action_button` can take it. It flips
  // the flag as it stands at the click instead of relying on `a4`, which is the value from the
  // last build.
  const auto toggle_a4 = std::make_shared<const std::function<void()>>(
      [flag = in.state.page_layout_a4] { flag.update([](bool& on) { on = !on; }); });
  Row row = group(4);
  row.child(action_button("readings.page_layout_a4", "\ue873", a4 ? "readings-toolbar-btn active" : "readings-toolbar-btn",
                          toggle_a4, lang))
      .child(action_button("readings.print_preview", "\ue873", "readings-toolbar-btn", a.open_preview, lang))
      .child(action_button("readings.export_excel", "\ue2c4", "readings-toolbar-btn", a.export_excel, lang))
      .child(action_button("readings.export_pdf", "\ue415", "readings-toolbar-btn", a.export_pdf, lang))
      .child(action_button("readings.export_csv", "\ue2c4", "readings-toolbar-btn", a.export_csv, lang))
      .child(action_button("readings.print", "\ue8ad", "primary readings-toolbar-btn", a.print, lang));
  return row;
}

}  // namespace

w::Styled<w::containers::Flex> readings_toolbar(const ToolbarInputs& in) {
  const i18n::Language lang = in.language.get();
  const context::DeviceList devices = in.devices.get();
  const std::optional<json::Uuid> device = in.state.device.get();
  const ReadingsPreset preset = in.state.preset.get();
  const bool a4 = in.state.page_layout_a4.get();
  // The groups wrap onto a second line in a narrow window rather than run off its edge.
  return w::styled(w::containers::Flex()
                       .with_gap(12)
                       .with_wrap(true)
                       .with_align_items(w::containers::CrossAlign::Center)
                       .child(group().child(device_dropdown(in, devices, device, lang)))
                       .child(divider())
                       .child(group().child(kind_buttons(in, lang)))
                       .child(divider())
                       .child(group().child(preset_buttons(in, preset, lang)))
                       .child(divider())
                       .child(period_group(in, preset, lang))
                       .child(divider())
                       .child(action_group(in, a4, lang)))
      .class_("readings-toolbar");
}

// `readings_table` passes a braced temporary, so the builder copies `inputs`: it runs again on
// later changes, when a reference would dangle.
w::Styled<DecoratedBox> readings_toolbar_view(const ToolbarInputs& inputs) {
  return w::styled(DecoratedBox(w::containers::Reactive::of([inputs] { return readings_toolbar(inputs); })))
      .class_("readings-toolbar");
}

PickerDate utc_date_parts(const json::DateTime& at) {
  // `floor` rather than truncation matters before 1970: one second before the epoch belongs to day
  // -1, 31.12.1969, while truncation would give day 0.
  const auto days = std::chrono::floor<std::chrono::days>(at.seconds).time_since_epoch().count();
  const json::CivilDate date = json::civil_from_days(days);
  return {static_cast<std::int32_t>(date.year), date.month, date.day};
}

std::optional<json::DateTime> picked_utc_time(const PickerDate& date, std::chrono::seconds time_of_day) {
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
  if (date.year < json::DateTime::MIN_YEAR || date.year > json::DateTime::MAX_YEAR) return std::nullopt;
  const std::int64_t days = json::days_from_civil(date.year, date.month, date.day);
  // A day the month lacks rolls over into the next month, which the way back reveals: 31.04.2026
  // returns as 01.05.2026. The year needs no comparison, as December has 31 days and cannot roll
  // over.
  const json::CivilDate back = json::civil_from_days(days);
  if (back.month != date.month || back.day != date.day) return std::nullopt;
  // Midnight UTC of the day plus the time: 02.01.1970 with the end of day is 86400 + 86399 =
  // 172799 seconds.
  return json::DateTime{std::chrono::sys_seconds(std::chrono::days(days)) + time_of_day};
}

}  // namespace orvel_nuv::pages::readings
