/*
 * Turns a device, its metadata and an optional facility into the strings that a report header
 * prints. device_report_texts chooses a source for each field: the facility's own text where it
 * has one, otherwise the device's metadata. The month and subtitle functions stand apart and give
 * a result for every input.
 */
#include "orvel_nuv/components/device_looks/report_header_texts.h"

#include <fmt/format.h>

#include <algorithm>

#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/models/device_texts.h"
#include "qelt2/core/unicode.h"

namespace orvel_nuv::components::device_looks {

namespace {

std::string facility_address(const models::Facility& facility) {
  // Without a city no comma is written. The caller comes here only when the address has text, so
  // the comma has something after it as well.
  if (facility.city.empty()) return facility.address;
  return fmt::format("{}, {}", facility.city, facility.address);
}

// A blank serial number counts as none and reads "—".
std::string device_line(const models::Device& device) {
  // This copy keeps the characters alive while the trimmed view is in use.
  const std::string serial = device.serial_number.value_or("");
  const std::string_view shown = qelt2::unicode::trim(serial);
  std::string line = fmt::format("{} № {}", device_type_display_name(device.device_type), shown.empty() ? "—" : shown);
  const std::string heat_systems = device_meta_text(device, "heat_systems");
  if (!heat_systems.empty()) line += ", " + heat_systems;
  return line;
}

}  // namespace

std::string_view report_month_name(std::uint32_t month) {
  // Clamping comes before the subtraction: month 0 becomes 1 and reads index 0, where an unsigned
  // 0 - 1 would wrap far past the table. Month 13 becomes 12 and reads index 11.
  return REPORT_MONTH_NAMES[std::clamp<std::uint32_t>(month, 1, 12) - 1];
}

std::string report_month_text(std::uint32_t month, std::int32_t year) {
  return fmt::format("{} {}", report_month_name(month), year);
}

std::string_view report_subtitle_key(models::DataKind kind) {
  switch (kind) {
    case models::DataKind::Hourly: return "report.hourly_subtitle";
    case models::DataKind::Monthly: return "report.monthly_subtitle";
    default: return "report.daily_subtitle";
  }
}

DeviceReportTexts device_report_texts(const models::Device& device, const models::Facility* facility) {
  std::string contract = device_meta_text(device, "contract_number");
  // Name and address are judged separately, so a facility with only a name gives the consumer
  // while the address still comes from the device. A city alone does not count as an address.
  const bool facility_named = facility && !facility->name.empty();
  const bool facility_located = facility && !facility->address.empty();
  return DeviceReportTexts{
      .contract = contract.empty() ? std::string("—") : std::move(contract),
      .device_line = device_line(device),
      .consumer = facility_named ? facility->name : device_meta_text(device, "consumer"),
      .address = facility_located ? facility_address(*facility) : device_address_text(device),
      .scheme = device_meta_text(device, "connection_scheme"),
  };
}

}  // namespace orvel_nuv::components::device_looks
