#pragma once

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/export_format.h"
#include "orvel_nuv/reports/report_info.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

// The bytes of the file in `format`, or the writer's error text. Blocking work: run it off the
// UI thread.
qelt2::expected<std::string, std::string> run_export(ExportFormat format, const ReadingsData& data,
                                                     const ReadingsReportInfo& info, i18n::Language language);

}  // namespace orvel_nuv::reports
