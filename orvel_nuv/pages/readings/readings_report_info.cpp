/*
 * Collects the texts that head an exported or printed report from the page's current choices and
 * the device list. The names are translated into the current language, and the kind's label comes
 * from mode_label_key, which accepts any index.
 */
#include "orvel_nuv/pages/readings/readings_report_info.h"

#include <algorithm>

#include <fmt/format.h>

#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::readings {

std::string_view mode_label_key(std::size_t data_type) {
  switch (data_type) {
    case 1: return "readings.hourly";
    case 2: return "readings.monthly";
    default: return "readings.daily";
  }
}

std::optional<reports::ReadingsReportInfo> readings_report_info(
    const ReadingsState& state, const qelt2::signal::Signal<context::DeviceList>& devices,
    const qelt2::signal::Signal<i18n::Language>& language) {
  const i18n::Language lang = language.get_untracked();
  const std::optional<json::Uuid> chosen = state.device.get_untracked();
  // The local copy shares ownership of the list, so the iterator found below stays valid even if
  // the signal gets a new list.
  const context::DeviceList list = devices.get_untracked();
  // A list that is still null is treated like a missing device.
  if (!chosen || !list) return std::nullopt;
  const auto device = std::ranges::find(*list, *chosen, &models::Device::id);
  if (device == list->end()) return std::nullopt;
  // Dates are written in UTC, as the presets compute them; local time could shift the end,
  // 23:59:59, to the next day.
  const std::string from = i18n::utc_time_text(state.from.get_untracked(), i18n::TimePattern::Date);
  const std::string to = i18n::utc_time_text(state.to.get_untracked(), i18n::TimePattern::Date);
  return reports::ReadingsReportInfo{
      .title = fmt::format("{} — {}", i18n::translate("readings.title", lang), device->name),
      .device_name = device->name,
      .serial_number = device->serial_number.value_or(""),
      .period = fmt::format("{} — {}", from, to),
      .mode_label = std::string(i18n::translate(mode_label_key(state.data_type.get_untracked()), lang)),
  };
}

}  // namespace orvel_nuv::pages::readings
