#pragma once

// How the outcome of an export or a print reaches the user and the log.

#include <string_view>

#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::reports {

inline constexpr std::string_view REPORTS_LOG_TARGET = "orvel_nuv::reports";

// Logs the message (translated, with what went wrong after it) at info level and shows both to
// the user; from any thread.
void log_export_result(const context::NoticeSignal& notice, i18n::Language language, std::string_view text_key,
                       context::NoticeKind kind, std::string_view detail = {});

}  // namespace orvel_nuv::reports
