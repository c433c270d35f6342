/*
 * Prints readings as a background task: print_steps does the work and returns the text of a
 * failure, and a second function receives that result and reports it. Success is silent here.
 */
#include "orvel_nuv/reports/print_task.h"

#include <exception>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/reports/export_notice.h"
#include "orvel_nuv/reports/pdf_report.h"
#include "orvel_nuv/reports/print_file.h"
#include "orvel_nuv/platform/open_file.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::reports {

namespace {

// Makes the PDF, writes it to a new private file and hands that to the desktop's default
// application; the log line of the step that failed, or none.
std::optional<std::string> print_steps(const PrintJob& job) {
  // The PDF is made before the folder is touched, so readings that cannot be exported leave
  // nothing on disk.
  auto pdf = export_pdf(*job.data, job.info, job.language);
  if (!pdf) return fmt::format("print: {}", pdf.error());
  auto folder = print_folder();
  if (!folder) return fmt::format("print: {}", folder.error());
  remove_stale_prints(*folder, std::filesystem::file_time_type::clock::now());
  auto path = write_temp_pdf(*pdf, *folder);
  if (!path) return fmt::format("print: {}", path.error());
  // The file stays after this call, since the application may read it later; a later print removes
  // it once it is older than PRINT_FILE_AGE.
  auto opened = platform::open_with_default_app(path->string(), job.portal);
  if (!opened) return fmt::format("opener::open {}: {}", path->string(), opened.error());
  return std::nullopt;
}

}  // namespace

void print_readings_task(PrintJob job, context::NoticeSignal notice) {
  // Copied before the job is moved into the first lambda, as the second needs it too.
  const i18n::Language language = job.language;
  api::spawn_and_post(
      [job = std::move(job)]() -> std::optional<std::string> {
        // An exception becomes a failure text like that of any step, and so reaches the same log
        // and notice.
        try {
          return print_steps(job);
        } catch (const std::exception& error) {
          return fmt::format("print join: {}", error.what());
        }
      },
      [notice = std::move(notice), language](std::optional<std::string> failure) {
        if (!failure) return;
        qelt2::log::logger(REPORTS_LOG_TARGET).error("{}", *failure);
        log_export_result(notice, language, "readings.export_failed", context::NoticeKind::Error);
      });
}

}  // namespace orvel_nuv::reports
