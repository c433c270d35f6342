#pragma once

// The export of the readings table to a file the user chooses.

#include <memory>
#include <string>

#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/platform/file_dialog.h"
#include "orvel_nuv/reports/export_format.h"
#include "orvel_nuv/reports/report_info.h"
#include "orvel_nuv/reports/table_data.h"

namespace orvel_nuv::reports {

// What the page hands over: copies of the table and of the report header, never a signal.
struct ExportJob {
  std::shared_ptr<const ReadingsData> data;
  ReadingsReportInfo info;
  ExportFormat format = ExportFormat::Excel;
  i18n::Language language = i18n::Language::Ru;
  std::string file_name;
  // Where the save dialog is asked.
  platform::PortalBus portal;
};

// Writes the file off the UI thread, asks where to save it and replaces the chosen file whole;
// the outcome goes through `log_export_result` (`export_notice.h`).
void export_readings_task(ExportJob job, context::NoticeSignal notice);

}  // namespace orvel_nuv::reports
