/*
 * Picks the writer for the asked format and returns its bytes or its error text unchanged.
 */
#include "orvel_nuv/reports/run_export.h"

#include "orvel_nuv/reports/csv_export.h"
#include "orvel_nuv/reports/pdf_report.h"
#include "orvel_nuv/reports/xlsx_export.h"

namespace orvel_nuv::reports {

qelt2::expected<std::string, std::string> run_export(ExportFormat format, const ReadingsData& data,
                                                     const ReadingsReportInfo& info, i18n::Language language) {
  switch (format) {
    case ExportFormat::Csv: return export_csv(data, info, language);
    case ExportFormat::Pdf: return export_pdf(data, info, language);
    case ExportFormat::Excel: break;
  }
  // Excel leaves the switch by its break and lands here, so the function ends in a return for
  // whatever value it was given.
  return export_xlsx(data, info, language);
}

}  // namespace orvel_nuv::reports
