/*
 * Makes the floating scheduler window and runs the status loop behind it. One effect follows the
 * `open` signal: opening loads the journal and starts a loop, closing tells that loop to stop.
 * Answers reach the panel through the app's scheduler_state signal, which both the loop and the
 * single reloads set.
 */
#include "orvel_nuv/pages/scheduler_window/scheduler_window.h"

#include <atomic>
#include <memory>

#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/scheduler_window/journal_view.h"
#include "orvel_nuv/pages/scheduler_window/scheduler_panel.h"
#include "qelt2/context_provider.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::scheduler_window {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;

constexpr std::string_view CLOCK_GLYPH = "\xEE\xA2\xB5";  // U+E8B5
constexpr qelt2::Size WINDOW_SIZE{1150, 1020};

// Captures the signal alone, so a request under way does not hold a copy of the whole app context.
api::SchedulerStateHandler state_setter(const context::AppCtx& app) {
  return [state = app.scheduler_state](models::SchedulerState value) { state.set(value); };
}

// Each opening starts its own status loop, which the next closing ends: a loop of an earlier
// opening never outlives its window, however quickly the window is opened again.
void start_while_open(const PanelEnv& env, qelt2::async_runtime::Clock& clock) {
  qelt2::signal::create_effect([env, &clock]() -> std::optional<qelt2::signal::EffectCleanup> {
    if (!env.open.get()) return std::nullopt;
    // A fresh flag per opening, shared by the loop and the clean-up. With one flag for all
    // openings, a quick reopening would set it back to true before the old loop had looked, and
    // two loops would run.
    auto running = std::make_shared<std::atomic<bool>>(true);
    // An earlier opening may have reached the end of the journal; the mark is cleared before the
    // newest page is loaded.
    env.state.journal_exhausted.set(false);
    load_journal(env);
    api::start_scheduler_poll_loop(running, clock, env.auth.api, state_setter(env.app));
    // Relaxed order is enough, as the flag guards no other data.
    return qelt2::signal::EffectCleanup([running] { running->store(false, std::memory_order_relaxed); });
  });
}

}  // namespace

void spawn_scheduler_reload(const context::AppCtx& app, const api::ApiClient& client) {
  api::scheduler_status_task(client, state_setter(app));
}

w::containers::Reactive scheduler_control_toggle(Signal<bool> open, qelt2::async_runtime::Clock& clock) {
  // The panel state, like the position below, is made once outside the Reactive, so a change of
  // language builds the window again without losing them.
  const PanelEnv env{qelt2::use_context<context::AppCtx>(), qelt2::use_context<api::AuthCtx>(), PanelState{}, open};
  start_while_open(env, clock);
  const Signal<qelt2::Point> position(qelt2::Point{100, 100});
  return w::containers::Reactive::of([env, open, position] {
    const std::string title(i18n::translate("scheduler.control", env.app.language.get()));
    auto window = w::overlay::FloatingWindow(title, open, position, WINDOW_SIZE)
                      .with_icon(std::string(CLOCK_GLYPH))
                      .with_closable(true)
                      .with_center_on_open(true)
                      .with_on_close(w::Callback<>([open] { open.set_anywhere(false); }))
                      .child(w::containers::Reactive::of([env] { return scheduler_panel(env); }));
    return w::styled(std::move(window)).class_("scheduler-window");
  });
}

}  // namespace orvel_nuv::pages::scheduler_window
