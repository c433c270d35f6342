/*
 * Changes the shared rule list ahead of the server's answer and hands back what is needed to undo
 * the change. Each function edits a copy of the list and sets the signal once at the end, or not
 * at all when there is nothing to change.
 */
#include "orvel_nuv/pages/schedules/rule_list.h"

#include <algorithm>
#include <utility>

namespace orvel_nuv::pages::schedules {

std::optional<models::PollSchedule> put_rule(const RuleList& rules, const models::PollSchedule& rule) {
  auto list = rules.get_untracked();
  const auto listed = std::ranges::find(list, rule.id, &models::PollSchedule::id);
  std::optional<models::PollSchedule> previous;
  if (listed == list.end()) {
    list.push_back(rule);
  } else {
    // Stores the new rule and keeps the old one in a single step, ready for `take_back_put`.
    previous = std::exchange(*listed, rule);
  }
  rules.set(std::move(list));
  return previous;
}

void take_back_put(const RuleList& rules, const models::PollSchedule& sent,
                   const std::optional<models::PollSchedule>& previous) {
  auto list = rules.get_untracked();
  const auto listed = std::ranges::find(list, sent.id, &models::PollSchedule::id);
  // The whole rule is compared, not just its id: if it was edited again after `sent`, the newer
  // edit stays and the late refusal changes nothing.
  if (listed == list.end() || *listed != sent) return;
  if (previous) {
    *listed = *previous;
  } else {
    list.erase(listed);
  }
  rules.set(std::move(list));
}

std::optional<RemovedRule> remove_rule(const RuleList& rules, const json::Uuid& id) {
  auto list = rules.get_untracked();
  const auto first = std::ranges::find(list, id, &models::PollSchedule::id);
  if (first == list.end()) return std::nullopt;
  // Copied out before the erase, which invalidates `first`.
  RemovedRule removed{*first, static_cast<std::size_t>(first - list.begin())};
  std::erase_if(list, [&](const models::PollSchedule& rule) { return rule.id == id; });
  rules.set(std::move(list));
  return removed;
}

void take_back_remove(const RuleList& rules, const RemovedRule& removed) {
  auto list = rules.get_untracked();
  if (std::ranges::find(list, removed.rule.id, &models::PollSchedule::id) != list.end()) return;
  // The list may have become shorter meanwhile, so the place is capped: position 4 in a list of 2
  // appends the rule.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(removed.position, list.size())), removed.rule);
  rules.set(std::move(list));
}

}  // namespace orvel_nuv::pages::schedules
