/*
 * Builds the floating window that shows one device's archive calendar. The contexts, the current
 * local month and the caller's reload signal go into one calendar state, and its loading is
 * started before the widgets are made. The view is built from that state inside a reactive
 * container, and the caller's open signal is shared with the window.
 */
#include "orvel_nuv/pages/archive_calendar/summary_window.h"

#include <fmt/format.h>

#include <utility>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/archive_calendar/calendar_loader.h"
#include "orvel_nuv/pages/archive_calendar/calendar_view.h"
#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::archive_calendar {

using qelt2::signal::Signal;

namespace w = qelt2::widgets;

w::Styled<w::overlay::FloatingWindow> summary_window(const json::Uuid& device_id, std::string device_name, Signal<bool> open,
                                          Signal<std::uint32_t> reload) {
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto auth = qelt2::use_context<api::AuthCtx>();
  namespace rt = qelt2::async_runtime;
  // Read once per build; only the starting year and month come from it.
  const rt::LocalTime now = rt::time_zone().local(rt::wall_clock().now());
  // Read untracked and turned into a plain string below, so the title keeps the language of this
  // build, while the state gets the signal itself.
  const i18n::Language lang = app.language.get_untracked();
  // Must come before the state is made, because that moves device_name away.
  std::string title = fmt::format("{} — {}", i18n::translate("btn.summary", lang), device_name);
  ArchiveCalendarState state = make_archive_calendar_state({.device_name = std::move(device_name),
                                                            .device_id = device_id,
                                                            .api = auth.api,
                                                            .language = app.language,
                                                            .notice = app.notice,
                                                            .reload_counter = std::move(reload),
                                                            .year = now.year,
                                                            .month = now.month});
  load_expected_per_day(state);
  archive_calendar_load_effect(state);
  // The lambda keeps its own copy of the state, because the view can be built again after this
  // function has returned.
  auto body = w::styled(w::containers::DecoratedBox().child(
                            w::containers::Reactive::of([state] { return archive_calendar_view(state); })))
                  .class_("archive-calendar");
  // The close callback sets the same signal the caller passed in, so the caller sees the window
  // close through it.
  auto window =
      w::overlay::FloatingWindow(std::move(title), open, Signal<qelt2::Point>(qelt2::Point{100, 100}), {1200, 0})
          .with_icon("\uE916")
          .with_closable(true)
          .with_center_on_open(true)
          .with_on_close(w::Callback<>([open] { open.set(false); }))
          .child(w::scroll::ScrollView(std::move(body)));
  return w::styled(std::move(window)).class_("archive-summary-window");
}

}  // namespace orvel_nuv::pages::archive_calendar
