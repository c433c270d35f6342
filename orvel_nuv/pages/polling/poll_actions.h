#pragma once

// What the panel's controls do, on the UI thread.

#include <cstddef>

#include "orvel_nuv/pages/polling/poll_state.h"

namespace orvel_nuv::pages::polling {

void select_mode(const PollPanelState& state, PollMode mode);
void set_kind(const PollPanelState& state, std::size_t index, bool ticked);
// Shown at once and saved for later windows.
void set_show_hex(const PollPanelState& state, bool on);
// Empties the log and returns to Idle, whatever the phase.
void clear_poll_log(const PollPanelState& state);

// Refused with a message while a poll runs or the period is impossible; does nothing without a
// ticked kind or just after a poll ended. Otherwise logs the request and follows the started poll.
void start_poll(const SharedPollState& state);
// Asks the server to stop; only once it has, the stream ends, the phase returns to Idle and the
// log says so. A refusal is shown and the poll goes on.
void stop_poll(const SharedPollState& state);

}  // namespace orvel_nuv::pages::polling
