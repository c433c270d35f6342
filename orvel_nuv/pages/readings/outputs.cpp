// The file writers are not part of the program yet: the export tells the user so instead of
// failing silently.

#include "orvel_nuv/pages/readings/outputs.h"

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/page_actions.h"

namespace orvel_nuv::pages::readings {

void export_readings_task(ExportJob job, context::NoticeSignal notice) {
  log_export_result(notice, job.language, "readings.export_unavailable", context::NoticeKind::Error);
}

}  // namespace orvel_nuv::pages::readings
