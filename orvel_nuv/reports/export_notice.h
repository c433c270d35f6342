#pragma once

// How the outcome of an export or a print reaches the user and the log.

#include <string_view>

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::reports {

// Exports and printouts log as the readings view they start from, so a filter on it takes them in.
inline constexpr std::string_view REPORTS_LOG_TARGET = api::READINGS_VIEW_LOG_TARGET;

// Logs the message (translated, with what went wrong after it) at info level and shows both to
// the user; from any thread.
void log_export_result(const context::NoticeSignal& notice, i18n::Language language, std::string_view text_key,
                       context::NoticeKind kind, std::string_view detail = {});

}  // namespace orvel_nuv::reports
