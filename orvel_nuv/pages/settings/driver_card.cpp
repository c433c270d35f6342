/*
 * Draws the card of one driver: its name and switch, the chips of its capabilities and, if it has
 * devices, a line that lists them in a tooltip. The switch follows a signal that is set before the
 * server answers and set back on a refusal. The automatic driver differs in two ways: it has a
 * button that opens the editor, and its switch uses the editor's signal instead of one of its own.
 * Device data is read untracked, as a snapshot taken when the card is built.
 */
#include "orvel_nuv/pages/settings/driver_card.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <utility>

#include "orvel_nuv/api/refusal_text.h"
#include "orvel_nuv/api/server_config_calls.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/settings/driver_devices.h"
#include "orvel_nuv/pages/settings/driver_editor.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/flex.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::settings {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;

// Indexed by the numeric value of DataType, so the order here must follow that enum. An extra
// label does not compile, but a missing one does: the array is then padded with empty views at the
// end.
constexpr std::array<std::string_view, 12> CAPABILITY_LABELS{
    "Текущие", "Часовой", "Суточный", "Помесячный", "Интегральный", "Аварийный",
    "События", "Защ. журнал", "Инфо",    "Время",      "Батарея",      "Ошибки",
};

// The switch shows the choice at once; a refusal turns it back and says so.
void on_driver_switch(const api::ApiClient& api, const std::string& device_type, const Signal<bool>& enabled, bool on) {
  enabled.set_anywhere(on);
  // Looked up while the handler runs and copied into the callback, which comes later and so does
  // not depend on the context being available then.
  const auto notice = qelt2::use_context<context::AppCtx>().notice;
  // The callback remembers the requested state: when switching on is refused, `on` is true and the
  // signal goes back to false, which also redraws the switch.
  api::set_driver_enabled_task(api, device_type, on, [enabled, notice, on](api::ApiError error) {
    enabled.set_anywhere(!on);
    context::show_notice(notice, context::NoticeKind::Error, "drivers.switch_failed", api::refusal_text(error));
  });
}

// The signal is read inside the Reactive, so a change rebuilds the toggle alone and not the whole
// card. The captured copies of the signal must share one value, since the handler sets it through
// such a copy.
Reactive driver_switch(const api::ApiClient& api, const std::string& device_type, const Signal<bool>& enabled) {
  return Reactive::of([api, device_type, enabled] {
    return w::input::Toggle(enabled.get()).with_on_change(
        w::Callback<bool>([api, device_type, enabled](bool on) { on_driver_switch(api, device_type, enabled, on); }));
  });
}

w::Styled<w::basic::Text> driver_name(const models::DriverInfo& driver) {
  return w::styled(w::basic::Text(driver.display_name).with_weight(600)).style("font-size", StyleValue::Length{13});
}

// The name takes the free room and wraps in it, so that the switch stays on the card. The
// automatic driver's name stands above its two buttons: a narrow card has no room for all three.
Column card_header(const models::DriverInfo& driver, const api::ApiClient& api, const Signal<bool>& enabled,
                   const DriverEditor& editor) {
  Row controls = Row().with_gap(8).with_cross_align(CrossAlign::Center);
  Column header;
  // Automatic: the name goes into the column, and the row holds a spacer, the editor button and
  // the switch. Any other driver: the row holds the name and the switch, and is the column's only
  // child.
  if (driver.device_type == AUTOMATIC_DRIVER) {
    header.child(driver_name(driver));
    // Takes up the free room so that the button and the switch stand at the end of the row, where
    // the other cards have their switch.
    controls.child(grow());
    controls.child(w::input::ToolButton("\uE8B8", 32).with_on_click(w::Callback<>([open = editor.editor_open] {
      open.set_anywhere(true);
    })));
  } else {
    controls.child(boxed(driver_name(driver), "grow"));
  }
  controls.child(driver_switch(api, driver.device_type, enabled));
  return std::move(header).child(std::move(controls));
}

w::containers::Flex capability_chips(const models::DriverInfo& driver) {
  w::containers::Flex chips = w::containers::Flex().with_wrap(true).with_gap(4);
  for (const models::DataType type : driver.capabilities)
    chips.child(boxed(sized_text(std::string(capability_label(type)), "t-success", 11), "capability-active"));
  return chips;
}

// A square of 8 with corner radius 4, half its side, draws as a round dot; the device's state only
// picks the class.
Row device_row(const DriverDeviceLine& line) {
  auto dot = w::styled(w::containers::DecoratedBox())
                 .class_("driver-device-dot")
                 .class_(line.online ? "status-connected" : "status-disconnected")
                 .style("width", StyleValue::Length{8})
                 .style("height", StyleValue::Length{8})
                 .style("border-radius", StyleValue::Length{4});
  return Row(std::move(dot), sized_text(line.name, "", 12)).with_gap(6).with_cross_align(CrossAlign::Center);
}

// At most 21 short lines: the bubble needs no scrolling (a scroll view would take the whole
// height it is offered).
Padding devices_tooltip(const DriverDevices& found, i18n::Language lang) {
  Column column = Column().with_gap(4);
  for (const DriverDeviceLine& line : found.listed) column.child(device_row(line));
  // Adds a single line for all the devices left out: with 5 unlisted it ends in 5, below the
  // listed rows.
  if (found.not_listed > 0) column.child(sized_text(fmt::format("...и ещё {}", found.not_listed), "t-muted", 11));
  if (found.listed.empty()) column.child(text_with_class(translated("drivers.no_devices", lang), "t-muted"));
  return Padding(8, std::move(column));
}

w::Styled<w::navigation::Tooltip> device_line(i18n::Language lang, const models::DriverInfo& driver,
                                   const Signal<context::DeviceList>& devices,
                                   const Signal<std::vector<models::Reading>>& recent_readings) {
  // Read untracked, so new readings do not rebuild whatever draws the card; the tooltip keeps the
  // state it was built with.
  const context::DeviceList list = devices.get_untracked();
  // A device list that has not arrived counts as empty, and the tooltip then shows its "no
  // devices" text.
  const DriverDevices found =
      driver_devices(list ? *list : std::vector<models::Device>{}, driver.device_type,
                     online_devices(recent_readings.get_untracked(), json::now()));
  // The count comes from the driver's own data and not from the devices found, so it is right even
  // while the device list is absent.
  auto anchor = Row(w::styled(w::visual::Icon("\uE1B1")).class_("driver-device-icon"),
                    text_with_class(fmt::format("{} {}", driver.device_count, translated("drivers.devices_count", lang)),
                                    "driver-device-count"))
                    .with_gap(6)
                    .with_cross_align(CrossAlign::Center);
  return w::styled(w::navigation::Tooltip(devices_tooltip(found, lang), std::move(anchor))
                      .with_delay_ms(500)
                      .with_max_width(260))
      .class_("driver-devices-tooltip");
}

}  // namespace

// Values 0 to 11 have a label. A value of 12 or more gives an empty view instead of a read past
// the array, and a negative one becomes a huge index and fails the same test.
std::string_view capability_label(models::DataType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < CAPABILITY_LABELS.size() ? CAPABILITY_LABELS[index] : std::string_view();
}

Card drivers_section(i18n::Language lang, const models::DriverInfo& driver, const api::ApiClient& api,
                     const Signal<context::DeviceList>& devices,
                     const Signal<std::vector<models::Reading>>& recent_readings, const DriverEditor& editor) {
  const bool automatic = driver.device_type == AUTOMATIC_DRIVER;
  // Only the automatic driver has an editor to fill, and its current state is handed over as the
  // editor's starting point.
  if (automatic) load_driver_editor(api, editor, driver.enabled);
  // The automatic driver shares the editor's signal, so card and editor show one state. Any other
  // driver gets a new signal at each build, which starts again from driver.enabled.
  const Signal<bool> enabled = automatic ? editor.driver_enabled : Signal<bool>(driver.enabled);
  Column column = card_header(driver, api, enabled, editor)
                      .with_gap(8)
                      .child(capability_chips(driver))
                      .child(w::styled(w::visual::Divider()).class_("driver-card-divider"));
  // A driver with no devices gets no line at all, so the divider ends its card.
  if (driver.device_count > 0) column.child(device_line(lang, driver, devices, recent_readings));
  return boxed(Padding(8, std::move(column)), "driver-card");
}

}  // namespace orvel_nuv::pages::settings
