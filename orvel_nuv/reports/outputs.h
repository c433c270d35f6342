#pragma once

// What the page hands to its exports, its printing and its A4 sheets: copies of the table and
// of the report header, never a signal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/export_format.h"
#include "orvel_nuv/reports/report_info.h"
#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::reports {

struct ExportJob {
  std::shared_ptr<const ReadingsData> data;
  ReadingsReportInfo info;
  ExportFormat format = ExportFormat::Excel;
  i18n::Language language = i18n::Language::Ru;
  std::string file_name;
  // Where the save dialog is asked.
  platform::PortalBus portal;
};

struct PrintJob {
  std::shared_ptr<const ReadingsData> data;
  ReadingsReportInfo info;
  i18n::Language language = i18n::Language::Ru;
  // Where the desktop is asked to open the printed file.
  platform::PortalBus portal;
};

// The sheets of one device and month.
struct A4Sheets {
  std::optional<models::Device> device;
  std::optional<models::Facility> facility;
  models::DataKind kind = models::DataKind::Daily;
  std::int32_t year = 0;
  std::uint32_t month = 1;
  std::shared_ptr<const ReadingsData> data;
  i18n::Language language = i18n::Language::Ru;
};

// Each reports a failure through `log_export_result` (`export_notice.h`). The export writes the
// file off the UI thread, asks where to save it and replaces the chosen file whole; a print
// that opens its file says nothing.
void export_readings_task(ExportJob job, context::NoticeSignal notice);
void print_readings_task(PrintJob job, context::NoticeSignal notice);

// The sheets one under another.
qelt2::widgets::containers::Column a4_print_pages(const A4Sheets& sheets);

}  // namespace orvel_nuv::reports
