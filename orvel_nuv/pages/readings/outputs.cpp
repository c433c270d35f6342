// Printing and the sheet layout are not part of the program yet: each tells the user so instead
// of failing silently.

#include "orvel_nuv/pages/readings/outputs.h"

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/page_actions.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::readings {

void print_readings_task(PrintJob job, context::NoticeSignal notice) {
  log_export_result(notice, job.language, "readings.export_unavailable", context::NoticeKind::Error);
}

qelt2::widgets::containers::Column a4_print_pages(const A4Sheets& sheets) {
  namespace w = qelt2::widgets;
  return w::containers::Column().child(
      w::styled(w::basic::Text(std::string(i18n::translate("readings.a4_unavailable", sheets.language))))
          .class_("t-muted"));
}

}  // namespace orvel_nuv::pages::readings
