#pragma once

// Printing the readings table: its PDF handed to the desktop to open.

#include <memory>

#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/platform/file_dialog.h"
#include "orvel_nuv/reports/report_info.h"
#include "orvel_nuv/reports/table_data.h"

namespace orvel_nuv::reports {

// What the page hands over: copies of the table and of the report header, never a signal.
struct PrintJob {
  std::shared_ptr<const ReadingsData> data;
  ReadingsReportInfo info;
  i18n::Language language = i18n::Language::Ru;
  // Where the desktop is asked to open the printed file.
  platform::PortalBus portal;
};

// A failure goes through `log_export_result` (`export_notice.h`); a print that opens its file
// says nothing.
void print_readings_task(PrintJob job, context::NoticeSignal notice);

}  // namespace orvel_nuv::reports
