#pragma once

// The texts that head an exported table, in the export's language, and the one reading of a
// cell as a number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/report_info.h"

namespace orvel_nuv::reports {

// The lines above the table: the title, the device, the serial number (only when there is
// one), the mode and period.
std::vector<std::string> export_heading_lines(const ReadingsReportInfo& info, i18n::Language language);

// The date column's title, then one header per column: its display name, with the unit in
// brackets when it has one.
std::vector<std::string> export_header_row(const ReadingsData& data, i18n::Language language);

// The number a cell shows, a decimal comma read as a point; none for text and for numbers that
// are not finite ("inf", "1e400").
std::optional<double> cell_number(std::string_view text);

}  // namespace orvel_nuv::reports
