#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/device_traffic.h"
#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

ApiResult<std::vector<models::DeviceTrafficDto>> get_traffic_stats(const ApiClient& client);

// Replaces the traffic list shown; run on the UI thread.
using TrafficHandler = std::function<void(std::vector<models::DeviceTrafficDto>)>;

// Loads the traffic at once and then every 30 seconds on `clock` while `running` holds; a tick
// that finds the previous load still running is skipped, so a slow server gets no pile of loads.
void start_traffic_refresh(std::shared_ptr<std::atomic<bool>> running, qelt2::async_runtime::Clock& clock,
                           ApiClient client, TrafficHandler on_list);

}  // namespace orvel_nuv::api
