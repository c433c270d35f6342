#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "orvel_nuv/api/client.h"
#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

// Told on the UI thread whether the server answered the last ping.
using PingHandler = std::function<void(bool online)>;

// Pings the server at once and then every `interval_secs` (at least one second) on `clock`,
// without a token; a ping falls due while the previous one still waits is skipped. Runs while
// the returned flag holds, which nothing but a test clears.
std::shared_ptr<std::atomic<bool>> ping_loop(ApiClient client, std::uint64_t interval_secs, PingHandler on_status,
                                             qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

// One ping: true for a 200 answer; logs the outcome.
bool ping_once(const ApiClient& client);

}  // namespace orvel_nuv::api
