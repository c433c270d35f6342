/*
 * Reports again and again whether the server can be reached. A periodic load makes one blocking
 * ping per period and posts the answer to the UI thread, for as long as the shared flag holds.
 */
#include "orvel_nuv/api/status_ping.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

#include "orvel_nuv/api/periodic_load.h"
#include "orvel_nuv/api/reason_phrase.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"
#include "qelt2/net/http.h"

namespace orvel_nuv::api {

using namespace std::chrono_literals;

bool ping_once(const ApiClient& client) {
  auto& log = qelt2::log::logger(CLIENT_LOG_TARGET);
  // Built by hand instead of through the client's calls, so no token is attached.
  qelt2::net::HttpRequest request;
  request.url = client.url("/api/status");
  request.total_timeout = 30s;
  // Only the status counts.
  request.max_body_bytes = 64 * 1024;
  const auto reply = qelt2::net::send(request);
  if (!reply) {
    log.warn("Ping: сервер недоступен ({})", reply.error().message);
    return false;
  }
  // Another answer counts as offline too, even a 204 or a 401.
  if (reply->status != 200) {
    log.warn("Ping: неожиданный статус {} {}", reply->status, reason_phrase(reply->status));
    return false;
  }
  log.info("Ping: сервер доступен");
  return true;
}

std::shared_ptr<std::atomic<bool>> ping_loop(ApiClient client, std::uint64_t interval_secs, PingHandler on_status,
                                             qelt2::async_runtime::Clock& clock) {
  auto running = std::make_shared<std::atomic<bool>>(true);
  // A zero interval would ping without pause.
  const auto period = std::chrono::seconds(std::max<std::uint64_t>(interval_secs, 1));
  run_periodic_load(running, clock, period, true, [client = std::move(client), on_status = std::move(on_status)] {
    const bool online = ping_once(client);
    // The handler is copied into each post, because the loop needs its own for later pings.
    qelt2::async_runtime::run_on_ui_thread([on_status, online] { on_status(online); });
  });
  return running;
}

}  // namespace orvel_nuv::api
