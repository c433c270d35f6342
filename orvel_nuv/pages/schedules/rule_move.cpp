/*
 * Moves a rule to a full hour by changing a copy of it, listing the copy at once and then sending
 * it to the server.
 */
#include "orvel_nuv/pages/schedules/rule_move.h"

#include <fmt/format.h>

#include <algorithm>

#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/context/refusal_notice.h"
#include "orvel_nuv/pages/schedules/rule_list.h"

namespace orvel_nuv::pages::schedules {

void move_rule_to_hour(const context::AppCtx& app, const api::ApiClient& api, std::string_view payload,
                       unsigned hour) {
  const auto id = json::Uuid::parse(payload);
  if (!id) return;
  const auto rules = app.schedules.get_untracked();
  const auto listed = std::ranges::find(rules, *id, &models::PollSchedule::id);
  if (listed == rules.end()) return;
  models::PollSchedule moved = *listed;
  // The hour is padded to two digits, so 7 becomes "07:00"; the rule's earlier minutes are
  // dropped.
  moved.time_of_day = fmt::format("{:02}:00", hour);
  moved.updated_at = json::now();
  const auto previous = put_rule(app.schedules, moved);
  // The callback captures its own copies of the sent and the previous rule because it runs after
  // this function has returned. `take_back_put` needs both: one to see whether the rule changed
  // again, the other to restore it.
  api::save_schedule_task(api, moved, false, context::refusal_notice(app.notice, "schedules.move_refused", [rules = app.schedules, moved, previous] {
                            take_back_put(rules, moved, previous);
                          }));
}

}  // namespace orvel_nuv::pages::schedules
