// stub: replaced by the PDF writer
#include "orvel_nuv/pages/readings/pdf_report.h"

namespace orvel_nuv::pages::readings {

qelt2::expected<std::string, std::string> export_pdf(const ReadingsData&, const ReadingsReportInfo&, i18n::Language) {
  return qelt2::unexpected(std::string("PDF"));
}

}  // namespace orvel_nuv::pages::readings
