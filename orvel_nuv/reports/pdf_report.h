#pragma once

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/report_info.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

// The readings report as PDF bytes on A4 pages: the title, the device, its serial number when it
// has one, the period, then the table with its totals row in bold. Touches no file; the error
// text when it cannot be made.
qelt2::expected<std::string, std::string> export_pdf(const ReadingsData& data, const ReadingsReportInfo& info,
                                                     i18n::Language language);

}  // namespace orvel_nuv::reports
