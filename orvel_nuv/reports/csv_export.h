#pragma once

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/report_info.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

// The table as a UTF-8 CSV file with a byte-order mark and ";" between fields: the heading
// lines, an empty record, the header, the rows and the totals (when there are any). Cell texts
// are written as the table shows them; a text a spreadsheet would take for a formula is marked
// as text. Touches no file.
qelt2::expected<std::string, std::string> export_csv(const ReadingsData& data, const ReadingsReportInfo& info,
                                                     i18n::Language language);

}  // namespace orvel_nuv::reports
