#pragma once

#include <string_view>

#include "tests/fake_server/store.h"

namespace tests::fake_server {

struct ServerState;

// The scheduler's status reply: state, active rules, running polls and the latest journal.
Json scheduler_status(const ServerState& state);
// "start", "pause" or "stop"; pushes the new status to every connection. False for another text.
bool control_scheduler(ServerState& state, std::string_view action);
// Journals and pushes the run of a rule; false when there is no such rule.
bool run_rule_now(ServerState& state, std::string_view rule_id);

}  // namespace tests::fake_server
