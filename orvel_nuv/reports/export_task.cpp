#include "orvel_nuv/reports/export_task.h"

// The writer, the save dialog and the file, all off the UI thread.

#include <exception>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/export_notice.h"
#include "orvel_nuv/reports/run_export.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/core/atomic_file.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::reports {

namespace {

using WriterResult = qelt2::expected<std::string, std::string>;

// The writer's outcome, or why it did not finish: a writer that throws (out of memory) ends the
// export as blocking work that cannot be joined would.
qelt2::expected<WriterResult, std::string> run_writer(const ExportJob& job) {
  static const ReadingsData NO_DATA;
  try {
    return run_export(job.format, job.data ? *job.data : NO_DATA, job.info, job.language);
  } catch (const std::exception& e) {
    return qelt2::unexpected(fmt::format("spawn_blocking join: {}", e.what()));
  }
}

void report_failure(const ExportJob& job, const context::NoticeSignal& notice, std::string_view detail) {
  log_export_result(notice, job.language, "readings.export_failed", context::NoticeKind::Error, detail);
}

// The message of a save dialog that gave no path, in the user's words; the platform's own text
// has gone to the log.
std::string_view dialog_failure_key(std::string_view error) {
  static constexpr std::pair<std::string_view, std::string_view> KEYS[] = {
      {platform::NO_PORTAL, "readings.no_file_dialog"},
      {platform::NO_ANSWER, "readings.portal_no_answer"},
  };
  for (const auto& [text, key] : KEYS)
    if (text == error) return key;
  return "readings.file_dialog_failed";
}

// Asks where to save and replaces the file there whole; a cancelled dialog ends quietly.
void save(const ExportJob& job, const context::NoticeSignal& notice, const std::string& bytes) {
  const std::string title = i18n::translated(export_text_key(job.format), job.language);
  const auto chosen = platform::save_file(title, job.file_name, {}, job.portal);
  if (!chosen)
    return log_export_result(notice, job.language, dialog_failure_key(chosen.error()), context::NoticeKind::Error);
  if (!*chosen) return;
  if (auto written = qelt2::write_file_atomically(**chosen, bytes, qelt2::SHARED_FILE_MODE); !written)
    return report_failure(job, notice, written.error());
  log_export_result(notice, job.language, "readings.export_success", context::NoticeKind::Success);
}

void run_job(const ExportJob& job, const context::NoticeSignal& notice) {
  auto& log = qelt2::log::logger(REPORTS_LOG_TARGET);
  const auto outcome = run_writer(job);
  if (!outcome) {
    log.error("export join: {}", outcome.error());
    return report_failure(job, notice, {});
  }
  if (!*outcome) {
    log.error("export: {}", outcome->error());
    return report_failure(job, notice, outcome->error());
  }
  save(job, notice, **outcome);
}

}  // namespace

void export_readings_task(ExportJob job, context::NoticeSignal notice) {
  qelt2::async_runtime::spawn_blocking([job = std::move(job), notice] { run_job(job, notice); });
}

}  // namespace orvel_nuv::reports
