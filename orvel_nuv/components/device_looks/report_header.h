#pragma once

// The passport header that starts every printed readings page of a device.

#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::components::device_looks {

struct ReportPeriod {
  models::DataKind kind = models::DataKind::Daily;
  std::int32_t year = 0;
  std::uint32_t month = 1;
};

// `facility`, when given, is the one that lists the device.
qelt2::widgets::containers::Column device_report_header(const models::Device& device, const models::Facility* facility,
                                                        const ReportPeriod& period, i18n::Language lang);

// The label followed by one ":" (a label that has its colon keeps it).
std::string report_label_text(std::string_view label);
qelt2::widgets::containers::Row report_meta_row(std::string_view label, std::string value);

}  // namespace orvel_nuv::components::device_looks
