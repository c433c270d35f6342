#include "orvel_nuv/api/refresh_loop.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/load_step.h"
#include "orvel_nuv/api/periodic_load.h"
#include "orvel_nuv/api/reading_calls.h"
#include "qelt2/async_runtime/ui_task_queue.h"

namespace orvel_nuv::api {

namespace {

template <class T, class Handler>
void post_success(ApiResult<T> result, const Handler& handler) {
  if (!result) return;
  qelt2::async_runtime::run_on_ui_thread(
      [handler, value = std::move(*result)]() mutable { handler(std::move(value)); });
}

}  // namespace

std::shared_ptr<std::atomic<bool>> refresh_loop(ApiClient client, std::uint64_t interval_secs, RefreshHandlers handlers,
                                                qelt2::async_runtime::Clock& clock) {
  auto running = std::make_shared<std::atomic<bool>>(true);
  const auto period = std::chrono::seconds(std::max<std::uint64_t>(interval_secs, 1));
  run_periodic_load(running, clock, period, false, [client = std::move(client), handlers = std::move(handlers)] {
    if (!client.token()) return;
    std::optional<std::string> error;
    post_success(noting_failure(get_devices(client), error), handlers.on_devices);
    post_success(noting_failure(get_recent_readings(client, RECENT_READINGS_LIMIT), error),
                 handlers.on_recent_readings);
    qelt2::async_runtime::run_on_ui_thread([on_outcome = handlers.on_outcome, error] { on_outcome(error); });
  });
  return running;
}

}  // namespace orvel_nuv::api
