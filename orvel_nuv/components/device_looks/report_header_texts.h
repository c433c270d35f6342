#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"

namespace orvel_nuv::components::device_looks {

// Month names of printed reports: Russian in every language.
inline constexpr std::array<std::string_view, 12> REPORT_MONTH_NAMES{
    "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};

// Month 0 reads as January, months past 12 as December.
std::string_view report_month_name(std::uint32_t month);
// The month name, a space and the year.
std::string report_month_text(std::uint32_t month, std::int32_t year);
// The subtitle key of hourly, monthly or (any other kind) daily readings.
std::string_view report_subtitle_key(models::DataKind kind);

// The passport texts of a report page's header; empty texts leave their row out, except the
// contract, which reads "—".
struct DeviceReportTexts {
  std::string contract;
  std::string device_line;
  std::string consumer;
  std::string address;
  std::string scheme;

  bool operator==(const DeviceReportTexts&) const = default;
};

// `facility`, when given, names the consumer and gives the address.
DeviceReportTexts device_report_texts(const models::Device& device, const models::Facility* facility);

}  // namespace orvel_nuv::components::device_looks
