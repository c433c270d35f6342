#pragma once

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/report_info.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

// The table as an XLSX workbook of one sheet: the heading lines, an empty row, the header, the
// rows (cells that read as finite numbers become numbers) and the bold totals row when there is
// one. The error is the workbook writer's. The writer works in a private scratch directory
// that is removed afterwards; no other file is touched.
qelt2::expected<std::string, std::string> export_xlsx(const ReadingsData& data, const ReadingsReportInfo& info,
                                                      i18n::Language language);

}  // namespace orvel_nuv::reports
