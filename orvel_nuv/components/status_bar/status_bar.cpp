/*
 * Builds the bar from four indicators, each wrapped in its own `Reactive`, so a signal change
 * rebuilds just the indicators that read it. State goes one way: an indicator reads its signal and
 * the language, maps the value to a class, a translation key and a glyph, and passes these to
 * shared row or segment helpers. Clicks go the other way by writing to signals, which empties a
 * notice or failure or flips the scheduler panel flag. A missing notice or failure yields an empty
 * list, so it takes no place on the bar.
 */
#include "orvel_nuv/components/status_bar/status_bar.h"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/config/version.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::status_bar {

namespace {

namespace w = qelt2::widgets;
using w::containers::DecoratedBox;
using w::containers::Row;

// How one state shows: its dot, its text and its icon.
struct StateLook {
  // These views own no characters. The look functions fill them from literals and constants, which
  // last as long as the program, so a look can be returned and copied freely.
  std::string_view dot_class;
  // A translation key, not display text; it is translated when the indicator is built, so a look
  // does not depend on the language.
  std::string_view text_key;
  std::string_view icon;
};

// Shared by the three scheduler states, which differ in their dot and text only.
constexpr std::string_view SCHEDULER_ICON = "\ue8b5";

StateLook scheduler_look(models::SchedulerState state) {
  switch (state) {
    case models::SchedulerState::Running: return {"scheduler-dot-running", "scheduler.running", SCHEDULER_ICON};
    case models::SchedulerState::Paused: return {"scheduler-dot-paused", "scheduler.paused", SCHEDULER_ICON};
    // Covers Stopped and also any value not named above, so an unexpected state shows as stopped
    // and not as running.
    default: return {"scheduler-dot-stopped", "scheduler.stopped", SCHEDULER_ICON};
  }
}

StateLook server_look(context::ConnectionStatus status) {
  switch (status) {
    case context::ConnectionStatus::Offline: return {"status-dot-offline", "status.offline", "\ue648"};
    case context::ConnectionStatus::Checking: return {"status-dot-checking", "status.checking", "\ue863"};
    // Online is the fallback here: a newly added status would show as online until it gets a case
    // of its own.
    default: return {"status-dot-online", "status.online", "\ue63e"};
  }
}

constexpr std::string_view ERROR_ICON = "\ue000";
constexpr std::string_view SUCCESS_ICON = "\ue86c";

// The switch has no `default`, so a compiler that warns about unhandled enumerators can point out
// a new task. DeviceReload breaks out to the final return, which also gives the function a value
// on every path.
std::string_view failure_text_key(api::BackgroundTask task) {
  switch (task) {
    case api::BackgroundTask::StartupSync: return "failure.startup_sync";
    case api::BackgroundTask::Preload: return "failure.preload";
    case api::BackgroundTask::AccountReload: return "failure.account_reload";
    case api::BackgroundTask::Refresh: return "failure.refresh";
    case api::BackgroundTask::DeviceReload: break;
  }
  return "failure.device_reload";
}

// The size is fixed here while the rest of the styling hangs on the class, so the same helper
// serves plain state icons and coloured notice icons.
w::Styled<w::visual::Icon> bar_icon(std::string_view glyph, std::string_view class_name) {
  return w::styled(w::visual::Icon(std::string(glyph)))
      .style("icon-size", qelt2::zss::StyleValue::Number{16})
      .class_(class_name);
}

// The dot, the icon and the text of a state, 6 pixels apart.
Row indicator_row(const StateLook& look, std::string text) {
  // The dot is an empty box; what it looks like comes from its class alone.
  return Row()
      .with_gap(6)
      .with_cross_align(w::containers::CrossAlign::Center)
      .child(w::styled(DecoratedBox()).class_(look.dot_class))
      .child(bar_icon(look.icon, "status-bar-icon"))
      .child(w::styled(w::basic::Text(std::move(text))).class_("status-bar-text"));
}

w::Styled<w::visual::Divider> divider() { return w::styled(w::visual::Divider().with_vertical(true)).class_("status-bar-divider"); }

// An icon and a text that a click dismisses, set apart from the scheduler button as the other
// segments are from each other. A long text ends in an ellipsis within its share of the bar, so
// that the scheduler button and the version always stay on it; resting the pointer on the text
// shows it whole.
std::vector<std::unique_ptr<qelt2::widget::Widget>> dismissable_segment(std::string_view glyph, std::string_view class_name,
                                                                        std::string text, w::Callback<> dismiss) {
  // `text` is copied here because the next statement moves it into the tooltip; swapping the two
  // would leave the line with a moved-from string. The limit of one line is what makes a long text
  // end in an ellipsis.
  auto line = w::styled(w::basic::Text(text).with_max_lines(1)).class_(class_name);
  // The tooltip wraps the shortened line but is given the full text. It opens upwards, since the
  // bar lies under the content.
  auto message = w::styled(DecoratedBox(w::navigation::Tooltip(std::move(text), std::move(line)).with_position(
                               w::navigation::TooltipPosition::Top)))
                     .class_("status-bar-message");
  // The click area covers the icon and the message but not the divider added below, so a click on
  // the divider dismisses nothing.
  auto segment = w::scroll::GestureDetector(Row()
                                                .with_gap(6)
                                                .with_cross_align(w::containers::CrossAlign::Center)
                                                .child(bar_icon(glyph, class_name))
                                                .child(std::move(message)))
                     .with_on_click(std::move(dismiss));
  // Filled with `push_back` because `unique_ptr` cannot be copied out of a braced list.
  std::vector<std::unique_ptr<qelt2::widget::Widget>> shown;
  // The divider is part of the segment, so it comes and goes with it and leaves no stray line when
  // there is nothing to show.
  shown.push_back(std::make_unique<Row>(
      Row().with_gap(8).with_cross_align(w::containers::CrossAlign::Center).child(std::move(segment)).child(divider())));
  return shown;
}

// "Data refresh failed" with "down" gives "Data refresh failed: down"; with an empty detail the
// text is returned as it is, without a dangling colon.
std::string with_detail(std::string_view text, std::string_view detail) {
  std::string out(text);
  if (!detail.empty()) out.append(": ").append(detail);
  return out;
}

}  // namespace

w::scroll::GestureDetector scheduler_status_indicator(const qelt2::signal::Signal<models::SchedulerState>& state,
                                                      const qelt2::signal::Signal<i18n::Language>& language,
                                                      const qelt2::signal::Signal<bool>& show_scheduler_panel) {
  const StateLook look = scheduler_look(state.get());
  const i18n::Language lang = language.get();
  // Two translations are joined, for example "Scheduler control" and "Stopped" into "Scheduler
  // control: Stopped".
  std::string text = std::string(i18n::translate("scheduler.control", lang)) + ": " +
                     std::string(i18n::translate(look.text_key, lang));
  // The detector encloses the styled box, so the dot, the icon and the text are one button.
  return w::scroll::GestureDetector(w::styled(DecoratedBox(indicator_row(look, std::move(text)))).class_("scheduler-status-btn"))
      .with_on_click(w::Callback<>(callbacks::toggle_flag(show_scheduler_panel)));
}

std::vector<std::unique_ptr<qelt2::widget::Widget>> background_failure_indicator(
    const api::BackgroundFailureSignal& failure, const qelt2::signal::Signal<i18n::Language>& language) {
  // Both signals are read before the early return, so the indicator depends on the same two
  // whether or not a failure is present.
  const auto current = failure.get();
  const i18n::Language lang = language.get();
  if (!current) return {};
  // The task chooses the translated part; the raw error goes through `notice_detail` before it is
  // shown. The callback captures the signal by value, so it does not rely on the reference
  // parameter at the time of the click.
  return dismissable_segment(ERROR_ICON, "status-bar-failure",
                             with_detail(i18n::translate(failure_text_key(current->task), lang),
                                         context::notice_detail(current->error)),
                             w::Callback<>([failure] { failure.set(std::nullopt); }));
}

std::vector<std::unique_ptr<qelt2::widget::Widget>> notice_indicator(
    const context::NoticeSignal& notice, const qelt2::signal::Signal<i18n::Language>& language) {
  const auto current = notice.get();
  const i18n::Language lang = language.get();
  if (!current) return {};
  // Any kind other than Error gets the success icon and class.
  const bool error = current->kind == context::NoticeKind::Error;
  // An error notice uses the same class as a background failure, so the two look alike and a
  // lookup by that class can find either. Unlike a failure, a notice is dismissed through
  // `dismiss_notice`, not by emptying the signal here.
  return dismissable_segment(error ? ERROR_ICON : SUCCESS_ICON, error ? "status-bar-failure" : "status-bar-success",
                             with_detail(i18n::translate(current->text_key, lang), context::notice_reason(*current, lang)),
                             w::Callback<>([notice] { context::dismiss_notice(notice); }));
}

Row server_status_indicator(const qelt2::signal::Signal<context::ConnectionStatus>& status,
                            const qelt2::signal::Signal<i18n::Language>& language) {
  // Built without a click handler, as this indicator only informs.
  const StateLook look = server_look(status.get());
  return indicator_row(look, std::string(i18n::translate(look.text_key, language.get())));
}

w::WidgetPtr status_bar() {
  // Has to run where an `AppCtx` is provided. The lambdas below capture `app` by value because
  // they run again long after this function has returned.
  const auto app = qelt2::use_context<context::AppCtx>();
  auto scheduler = w::containers::Reactive::of(
      [app] { return scheduler_status_indicator(app.scheduler_state, app.language, app.show_scheduler_panel); });
  auto server = w::containers::Reactive::of([app] { return server_status_indicator(app.server_status, app.language); });
  auto failure =
      w::containers::Reactive::of([app] { return background_failure_indicator(app.background_failure, app.language); });
  auto notice = w::containers::Reactive::of([app] { return notice_indicator(app.notice, app.language); });
  // The empty "grow" box comes first to take up the spare width and push the rest to the right.
  // Notice and failure have separate places, so both can show at once, left of the scheduler
  // button. The version text is built once outside any `Reactive`, so it stays the same when the
  // language changes.
  return w::share_widget(w::styled(DecoratedBox(Row()
                                                    .with_gap(8)
                                                    .with_cross_align(w::containers::CrossAlign::Center)
                                                    .child(w::styled(DecoratedBox()).class_("grow"))
                                                    .child(std::move(notice))
                                                    .child(std::move(failure))
                                                    .child(std::move(scheduler))
                                                    .child(divider())
                                                    .child(std::move(server))
                                                    .child(divider())
                                                    .child(w::styled(w::basic::Text(fmt::format("Версия {}", config::PROGRAM_VERSION))).class_("status-bar-version"))))
                             .class_("status-bar"));
}

}  // namespace orvel_nuv::components::status_bar
