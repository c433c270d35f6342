#pragma once

// What each update of a started poll does to the panel: its phase, the log lines it adds and
// whether it may have brought new data.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/poll_session.h"
#include "orvel_nuv/pages/polling/poll_state.h"

namespace orvel_nuv::pages::polling {

struct PollOutcome {
  std::optional<PollPhase> phase;
  std::vector<std::string> lines;
  bool new_data = false;
  bool operator==(const PollOutcome&) const = default;
};

// `stamp` opens every stamped line ("[14:05:09] "); error texts are shown cut and with secrets
// masked.
PollOutcome poll_outcome(const api::PollUpdate& update, bool show_hex, std::string_view stamp);

// Applies the update to the panel's phase, log and data counter (UI thread).
void apply_poll_update(const PollPanelState& state, const api::PollUpdate& update);

}  // namespace orvel_nuv::pages::polling
