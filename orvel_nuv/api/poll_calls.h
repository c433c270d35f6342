#pragma once

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/poll_request.h"
#include "orvel_nuv/models/server_status.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

ApiResult<models::StartPollResponse> start_poll(const ApiClient& client, const json::Uuid& device_id,
                                                const models::PollRequest& request);
ApiResult<models::StopPollResponse> stop_poll(const ApiClient& client, const json::Uuid& device_id);

using StopPollHandler = qelt2::MoveOnlyFunction<void(ApiResult<models::StopPollResponse>)>;

// Stops the device's poll and hands the answer to `on_done` on the UI thread; a failure is
// logged too.
void stop_poll_task(ApiClient client, json::Uuid device_id, StopPollHandler on_done);

}  // namespace orvel_nuv::api
