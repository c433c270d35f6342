/*
 * Translates the updates of a running poll into changes of the panel. `poll_outcome` is a pure
 * step that picks an overload of `Describe` by the kind of update and returns a phase, lines and a
 * data mark. `apply_poll_update` supplies the hex switch and the time stamp, then writes the
 * outcome to the state's signals. An empty phase means that the current one stays.
 */
#include "orvel_nuv/pages/polling/poll_progress.h"

#include <fmt/format.h>

#include <type_traits>

#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/models/shown_line.h"

namespace orvel_nuv::pages::polling {

namespace {

// An error text from outside, cut to what a line shows before it is masked.
std::string masked(std::string_view error) { return context::masked_excerpt(error, models::SHOWN_LINE_BYTES); }

// `std::visit` needs a matching overload for each alternative of the update, so a new kind of
// update must get one here before this compiles. `stamp` is only a view, valid during the one
// call.
struct Describe {
  bool show_hex;
  std::string_view stamp;

  std::string stamped(std::string_view text) const { return fmt::format("{}{}", stamp, text); }

  PollOutcome operator()(const api::PollStartFailed& u) const {
    return {PollPhase::Error, {stamped("Ошибка API: " + masked(u.error.to_string()))}};
  }
  PollOutcome operator()(const api::PollSessionStarted& u) const {
    return {std::nullopt, {stamped("Сессия: " + u.session_id.to_string())}};
  }
  PollOutcome operator()(const api::PollConnectFailed& u) const {
    return {PollPhase::Error, {stamped("Ошибка WS: " + masked(u.error))}};
  }
  // Unlike a failed connection, this leaves the phase alone, and its line carries no stamp.
  PollOutcome operator()(const api::PollSubscribeFailed& u) const {
    return {std::nullopt, {"Ошибка подписки WS: " + masked(u.error)}};
  }
  PollOutcome operator()(const api::PollPhaseChanged& u) const {
    // The accepted numbers are the values of `PollPhase` from Connecting to Error. 0 would be
    // Idle, which an update can't set; 9 has no enumerator and yields an empty outcome.
    if (u.phase < 1 || u.phase > 5) return {};
    return {static_cast<PollPhase>(u.phase), {}};
  }
  PollOutcome operator()(const api::PollLogLine& u) const { return {std::nullopt, {stamped(u.text)}, true}; }
  PollOutcome operator()(const api::PollExchange& u) const {
    const auto& x = u.exchange;
    PollOutcome out{std::nullopt, {stamped(fmt::format("{} ({}мс)", x.description, x.duration_ms))}};
    // The switch is read when the exchange arrives, so turning it on adds no bytes to exchanges
    // already logged.
    if (show_hex) {
      out.lines.push_back("  TX: " + x.request_hex);
      out.lines.push_back("  RX: " + x.response_hex);
    }
    // Shown with or without the hex lines, and after them.
    if (x.error) out.lines.push_back("  Ошибка: " + masked(*x.error));
    return out;
  }
  PollOutcome operator()(const api::PollFinished& u) const {
    return {PollPhase::Done,
            {stamped(fmt::format("Готово: {} показаний, {}мс", u.readings_count, u.total_duration_ms))},
            true};
  }
  PollOutcome operator()(const api::PollFailed& u) const {
    return {PollPhase::Error, {stamped("Ошибка: " + masked(u.error))}};
  }
  PollOutcome operator()(const api::PollDuplicatesSkipped& u) const {
    return {std::nullopt, {stamped(fmt::format("Пропущено {} дубликатов", u.count))}};
  }
  // No phase is given, so a Done or Error set earlier survives the closing of the socket.
  PollOutcome operator()(const api::PollSocketClosed& u) const {
    return {std::nullopt, {stamped(fmt::format("WS закрыт (получено {} сообщений)", u.messages))}};
  }
};

}  // namespace

PollOutcome poll_outcome(const api::PollUpdate& update, bool show_hex, std::string_view stamp) {
  return std::visit(Describe{show_hex, stamp}, update);
}

void apply_poll_update(const PollPanelState& state, const api::PollUpdate& update) {
  const PollOutcome out = poll_outcome(update, state.show_hex.get_untracked(), poll_stamp());
  if (out.phase) set_poll_phase(state, *out.phase);
  // The signal is left untouched when there is nothing to add, as with a bare phase change.
  if (!out.lines.empty()) state.log.set(appended(state.log.get_untracked(), out.lines));
  if (out.new_data) state.data_version.update([](std::uint32_t& version) { ++version; });
}

}  // namespace orvel_nuv::pages::polling
