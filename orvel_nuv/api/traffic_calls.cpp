#include "orvel_nuv/api/traffic_calls.h"

#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view TRAFFIC_LOG = "orvel_nuv::pages::dashboard::device_traffic";

struct TrafficLoop {
  std::shared_ptr<std::atomic<bool>> running;
  qelt2::async_runtime::Clock& clock;
  ApiClient client;
  TrafficHandler on_list;
  std::atomic<bool> loading{false};
};

void fetch(const std::shared_ptr<TrafficLoop>& loop) {
  if (loop->loading.exchange(true)) return;
  qelt2::async_runtime::spawn_blocking([loop] {
    auto list = get_traffic_stats(loop->client);
    loop->loading = false;
    if (!list) return qelt2::log::logger(TRAFFIC_LOG).warn("Ошибка загрузки трафика: {}", list.error().debug_text());
    qelt2::async_runtime::run_on_ui_thread([loop, list = std::move(*list)]() mutable { loop->on_list(std::move(list)); });
  });
}

void schedule_tick(std::shared_ptr<TrafficLoop> loop) {
  auto& clock = loop->clock;
  clock.call_after(30s, [loop = std::move(loop)] {
    if (!*loop->running) return;
    fetch(loop);
    schedule_tick(loop);
  });
}

}  // namespace

ApiResult<std::vector<models::DeviceTrafficDto>> get_traffic_stats(const ApiClient& client) {
  return client.fetch<std::vector<models::DeviceTrafficDto>>({"GET", "/api/devices/traffic-stats?limit=10"});
}

void start_traffic_refresh(std::shared_ptr<std::atomic<bool>> running, qelt2::async_runtime::Clock& clock,
                           ApiClient client, TrafficHandler on_list) {
  // Built in place: the loop holds an atomic and a reference.
  std::shared_ptr<TrafficLoop> loop(new TrafficLoop{std::move(running), clock, std::move(client), std::move(on_list)});
  fetch(loop);
  schedule_tick(std::move(loop));
}

}  // namespace orvel_nuv::api
