#pragma once

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/poll_request.h"
#include "orvel_nuv/models/server_status.h"

namespace orvel_nuv::api {

ApiResult<models::StartPollResponse> start_poll(const ApiClient& client, const json::Uuid& device_id,
                                                const models::PollRequest& request);
ApiResult<models::StopPollResponse> stop_poll(const ApiClient& client, const json::Uuid& device_id);

// Stops the device's poll; a failure is only logged, as the panel already shows it stopped.
void stop_poll_task(ApiClient client, json::Uuid device_id);

}  // namespace orvel_nuv::api
