/*
 * Turns an outcome into a log line and a notice. The log gets translated text, while the notice
 * gets the key and the bare detail; an empty detail also drops the colon.
 */
#include "orvel_nuv/reports/export_notice.h"

#include "orvel_nuv/i18n/translate.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::reports {

void log_export_result(const context::NoticeSignal& notice, i18n::Language language, std::string_view text_key,
                       context::NoticeKind kind, std::string_view detail) {
  auto& log = qelt2::log::logger(REPORTS_LOG_TARGET);
  if (detail.empty())
    log.info("{}", i18n::translate(text_key, language));
  else
    log.info("{}: {}", i18n::translate(text_key, language), detail);
  context::show_notice(notice, kind, text_key, detail);
}

}  // namespace orvel_nuv::reports
