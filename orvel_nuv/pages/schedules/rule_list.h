#pragma once

// Changes to the application's list of rules that are shown at once and sent afterwards: each
// can be taken back when the server refuses it.

#include <cstddef>
#include <optional>
#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/models/poll_schedule.h"

namespace orvel_nuv::pages::schedules {

using RuleList = qelt2::signal::Signal<std::vector<models::PollSchedule>>;

// Replaces the first rule of the same id, else appends; the rule as it was, or none.
std::optional<models::PollSchedule> put_rule(const RuleList& rules, const models::PollSchedule& rule);

// Takes back a `put_rule` of `sent` unless the rule changed again since: the earlier rule
// returns, or a rule that was new leaves the list.
void take_back_put(const RuleList& rules, const models::PollSchedule& sent,
                   const std::optional<models::PollSchedule>& previous);

// Removes every rule of the id; the first one removed and its place, if any.
struct RemovedRule {
  models::PollSchedule rule;
  std::size_t position = 0;
};
std::optional<RemovedRule> remove_rule(const RuleList& rules, const json::Uuid& id);
// Puts a removed rule back at its place, unless a rule of its id is listed again.
void take_back_remove(const RuleList& rules, const RemovedRule& removed);

}  // namespace orvel_nuv::pages::schedules
