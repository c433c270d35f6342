#pragma once

// The strip under the content: the notice for the user and the newest failure of a background
// load when there are (a click dismisses each), the scheduler's state (a click opens or closes the scheduler window), the
// server connection and the program's version.

#include <memory>
#include <vector>

#include "orvel_nuv/api/background_failure.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/codes.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::components::status_bar {

// Takes the application context; each indicator follows its own signals and the language.
qelt2::widgets::WidgetPtr status_bar();

// Reads the state and the language with tracking.
qelt2::widgets::scroll::GestureDetector scheduler_status_indicator(
    const qelt2::signal::Signal<models::SchedulerState>& state, const qelt2::signal::Signal<i18n::Language>& language,
    const qelt2::signal::Signal<bool>& show_scheduler_panel);
// Nothing, or the failure's icon and text; reads the failure and the language with tracking.
std::vector<std::unique_ptr<qelt2::widget::Widget>> background_failure_indicator(
    const api::BackgroundFailureSignal& failure, const qelt2::signal::Signal<i18n::Language>& language);
// Nothing, or the notice's icon and message; reads the notice and the language with tracking.
std::vector<std::unique_ptr<qelt2::widget::Widget>> notice_indicator(
    const context::NoticeSignal& notice, const qelt2::signal::Signal<i18n::Language>& language);
qelt2::widgets::containers::Row server_status_indicator(const qelt2::signal::Signal<context::ConnectionStatus>& status,
                                                        const qelt2::signal::Signal<i18n::Language>& language);

}  // namespace orvel_nuv::components::status_bar
