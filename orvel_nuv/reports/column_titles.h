#pragma once

// The titles of the readings' parameter columns, shared by the on-screen table, the A4 sheets
// and the written reports.

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/reports/table_data.h"

namespace orvel_nuv::reports {

// "name (unit)", or the name alone without a unit.
std::string parameter_title(const ReadingsColumn& column, i18n::Language lang);

}  // namespace orvel_nuv::reports
