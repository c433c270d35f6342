/*
 * Starts and stops a device's poll with blocking HTTP calls that share one path and differ by
 * method. The task form wraps the blocking stop for callers that must not wait, logging a failure
 * before the result goes to the handler.
 */
#include "orvel_nuv/api/poll_calls.h"

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/json/document.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

namespace {

std::string poll_path(const json::Uuid& device_id) { return "/api/devices/" + device_id.to_string() + "/poll"; }

}  // namespace

ApiResult<models::StartPollResponse> start_poll(const ApiClient& client, const json::Uuid& device_id,
                                                const models::PollRequest& request) {
  // Only a Created answer counts as a start; a 200 comes back as a Server error even when its body
  // is well formed.
  return client.fetch<models::StartPollResponse>(
      {"POST", poll_path(device_id), json::to_compact(request), Accept::Created});
}

ApiResult<models::StopPollResponse> stop_poll(const ApiClient& client, const json::Uuid& device_id) {
  return client.fetch<models::StopPollResponse>({"DELETE", poll_path(device_id)});
}

void stop_poll_task(ApiClient client, json::Uuid device_id, StopPollHandler on_done) {
  // The work outlives this call, so it keeps its own client and id.
  spawn_and_post(
      [client, device_id] {
        auto stopped = stop_poll(client, device_id);
        if (!stopped)
          qelt2::log::logger("orvel_nuv::pages::devices::polling_panel")
              .error("Ошибка остановки опроса: {}", stopped.error().to_string());
        return stopped;
      },
      std::move(on_done));
}

}  // namespace orvel_nuv::api
