/*
 * Loads the device traffic list over REST, once or periodically. Each periodic load ends either in
 * a warning or in a list posted to the UI thread, where the handler receives it.
 */
#include "orvel_nuv/api/traffic_calls.h"

#include "orvel_nuv/api/periodic_load.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

ApiResult<std::vector<models::DeviceTrafficDto>> get_traffic_stats(const ApiClient& client) {
  return client.fetch<std::vector<models::DeviceTrafficDto>>({"GET", "/api/devices/traffic-stats?limit=10"});
}

void start_traffic_refresh(std::shared_ptr<std::atomic<bool>> running, qelt2::async_runtime::Clock& clock,
                           ApiClient client, TrafficHandler on_list) {
  using namespace std::chrono_literals;
  run_periodic_load(std::move(running), clock, 30s, true, [client, on_list] {
    auto list = get_traffic_stats(client);
    if (!list)
      return qelt2::log::logger("orvel_nuv::pages::dashboard::device_traffic")
          .warn("Ошибка загрузки трафика: {}", list.error().debug_text());
    // The task owns the list and a copy of the handler, since it may run after this load has
    // returned.
    qelt2::async_runtime::run_on_ui_thread([on_list, list = std::move(*list)]() mutable { on_list(std::move(list)); });
  });
}

}  // namespace orvel_nuv::api
