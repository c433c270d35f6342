#pragma once

#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/poll_schedule.h"

namespace orvel_nuv::api {

ApiResult<std::vector<models::PollSchedule>> get_schedules(const ApiClient& client);
ApiResult<models::PollSchedule> create_schedule(const ApiClient& client, const models::PollSchedule& rule);
// PUT to the rule's own id.
ApiResult<models::PollSchedule> update_schedule(const ApiClient& client, const models::PollSchedule& rule);
ApiResult<void> delete_schedule(const ApiClient& client, const json::Uuid& id);

// Creates (`is_new`) or updates a rule the dialog already shows; a refusal reaches `on_refused`.
void save_schedule_task(ApiClient client, models::PollSchedule rule, bool is_new, RefusalHandler on_refused);
void delete_schedule_task(ApiClient client, json::Uuid id, RefusalHandler on_refused);

}  // namespace orvel_nuv::api
