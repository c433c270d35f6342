/*
 * Sets up the window's state and keeps the rules for its phase and log. `make_poll_state` fills in
 * the defaults once; afterwards phase changes go through `set_poll_phase`, which records when a
 * poll ended, and `start_held` reads that record. `appended` works on a log value and leaves
 * storing the result to its caller. Time comes from two sources: the state's `clock` for measuring
 * the hold, the wall clock for dates and stamps.
 */
#include "orvel_nuv/pages/polling/poll_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/models/shown_line.h"
#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/async_runtime/wall_clock.h"

namespace orvel_nuv::pages::polling {

using qelt2::signal::Signal;

namespace {

namespace rt = qelt2::async_runtime;
using models::DataKind;

rt::LocalTime local_now() { return rt::time_zone().local(rt::wall_clock().now()); }

// Without settings the switch is off. The flag is copied out under the lock, so nothing refers to
// the settings afterwards.
bool saved_show_hex(config::SharedSettings* settings) {
  if (!settings) return false;
  return settings->with_lock([](const config::Settings& s) { return s.ui_state.poll_show_hex; });
}

}  // namespace

// The position is what ties things together: `kinds[i]`, the checkboxes, the request and the log
// names all use it. Moving a row also changes which kind starts ticked, as `initial_kinds` ticks
// index 2.
const std::array<PollDataKind, POLL_DATA_KIND_COUNT> POLL_DATA_KINDS{{
    {"poll.current", DataKind::Current, "текущие"},
    {"poll.hourly", DataKind::Hourly, "часовые"},
    {"poll.daily", DataKind::Daily, "суточные"},
    {"poll.monthly", DataKind::Monthly, "помесячные"},
    {"poll.archive", DataKind::Archive, "архивные"},
    {"poll.integral", DataKind::Integral, "интегральные"},
    {"poll.emergency", DataKind::EmergencyDaily, "аварийные посуточные"},
    {"poll.events", DataKind::Events, "журнал событий"},
    {"poll.protected", DataKind::ProtectedJournal, "защищённый журнал"},
}};

bool is_running(PollPhase phase) {
  return phase == PollPhase::Connecting || phase == PollPhase::Identifying || phase == PollPhase::ReadingData;
}

// Each flag needs a signal of its own. Copies of one signal set the same value, so filling the
// array from a single one would tie the checkboxes together.
std::array<Signal<bool>, POLL_DATA_KIND_COUNT> initial_kinds() {
  return {Signal<bool>(false), Signal<bool>(false), Signal<bool>(true), Signal<bool>(false), Signal<bool>(false),
          Signal<bool>(false), Signal<bool>(false), Signal<bool>(false), Signal<bool>(false)};
}

SharedPollState make_poll_state(PollStateInputs in) {
  auto state = std::make_shared<PollPanelState>(PollPanelState{std::move(in)});
  // Read once, so that the date and the end time belong to the same moment even around midnight.
  const rt::LocalTime now = local_now();
  const PickerDate today{now.year, now.month, now.day};
  state->from_date.set(today);
  state->to_date.set(today);
  state->from_time.set(PickerTime{0, 0});
  state->to_time.set(PickerTime{std::min(now.hour, 23u), now.minute});
  state->show_hex.set(saved_show_hex(state->settings.get()));
  return state;
}

void set_poll_phase(const PollPanelState& state, PollPhase phase) {
  // Compares the old phase with the new, so it must run before the phase is overwritten. Going
  // from Done to Idle records nothing, and the time of the real end stays.
  if (is_running(state.phase.get_untracked()) && !is_running(phase)) state.ended_at.set(state.clock->now());
  state.phase.set(phase);
}

bool start_held(const PollPanelState& state) {
  const auto ended = state.ended_at.get_untracked();
  // False if no poll has ended yet. The hold is open at its end: 799 ms after the end is held, 800
  // ms is not.
  return ended && state.clock->now() - *ended < START_HOLD;
}

PollLog appended(PollLog log, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) log.push_back(models::share_line(models::shown_line(line)));
  // Trimmed once after all lines are in, from the front, where the oldest are. A log of 2002 lines
  // loses its first two.
  if (log.size() > POLL_LOG_LIMIT) log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(POLL_LOG_LIMIT));
  return log;
}

std::string poll_stamp() { return fmt::format("[{}] ", i18n::local_time_text(json::now(), i18n::TimePattern::Clock)); }

}  // namespace orvel_nuv::pages::polling
