#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading.h"
#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

// Where the refreshed lists go, on the UI thread; after the lists of each pass, the error's
// text form of its first failed load, none when both lists came.
struct RefreshHandlers {
  std::function<void(std::vector<models::Device>)> on_devices;
  std::function<void(std::vector<models::Reading>)> on_recent_readings;
  std::function<void(std::optional<std::string>)> on_outcome;
};

inline constexpr std::uint32_t RECENT_READINGS_LIMIT = 20;

// Every `interval_secs` on `clock`, the first one interval after the start, reloads the devices
// and the recent readings while a token is stored; failures keep what is shown and are reported. A pass that
// falls due while the previous one runs is skipped. Runs while the returned flag holds.
std::shared_ptr<std::atomic<bool>> refresh_loop(ApiClient client, std::uint64_t interval_secs, RefreshHandlers handlers,
                                                qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

}  // namespace orvel_nuv::api
