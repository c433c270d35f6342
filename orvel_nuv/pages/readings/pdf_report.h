#pragma once

#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/readings/data.h"
#include "orvel_nuv/pages/readings/report_info.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::pages::readings {

// The readings report as the bytes of a PDF file, or the text of what failed.
qelt2::expected<std::string, std::string> export_pdf(const ReadingsData& data, const ReadingsReportInfo& info,
                                                     i18n::Language language);

}  // namespace orvel_nuv::pages::readings
