#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/poll_progress.h"
#include "orvel_nuv/models/poll_request.h"
#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

// What the polling panel is told of a started poll, in the order it happened.
struct PollStartFailed {
  ApiError error;
  bool operator==(const PollStartFailed&) const = default;
};
struct PollSessionStarted {
  json::Uuid session_id;
  bool operator==(const PollSessionStarted&) const = default;
};
struct PollConnectFailed {
  std::string error;
  bool operator==(const PollConnectFailed&) const = default;
};
struct PollSubscribeFailed {
  std::string error;
  bool operator==(const PollSubscribeFailed&) const = default;
};
// The panel's phase: the step's position from 1 (connecting) to 5 (error).
struct PollPhaseChanged {
  std::uint8_t phase = 0;
  bool operator==(const PollPhaseChanged&) const = default;
};
struct PollLogLine {
  std::string text;
  bool operator==(const PollLogLine&) const = default;
};
struct PollExchange {
  models::PollProgressEvent::Exchange exchange;
  bool operator==(const PollExchange&) const = default;
};
struct PollFinished {
  std::uint64_t readings_count = 0;
  std::uint64_t total_duration_ms = 0;
  bool operator==(const PollFinished&) const = default;
};
struct PollFailed {
  std::string error;
  bool operator==(const PollFailed&) const = default;
};
struct PollDuplicatesSkipped {
  std::uint64_t count = 0;
  bool operator==(const PollDuplicatesSkipped&) const = default;
};
// The session has ended; every message its socket delivered is counted.
struct PollSocketClosed {
  std::uint32_t messages = 0;
  bool operator==(const PollSocketClosed&) const = default;
};

using PollUpdate =
    std::variant<PollStartFailed, PollSessionStarted, PollConnectFailed, PollSubscribeFailed, PollPhaseChanged,
                 PollLogLine, PollExchange, PollFinished, PollFailed, PollDuplicatesSkipped, PollSocketClosed>;
using PollUpdateHandler = std::function<void(PollUpdate)>;

// A session whose server reports nothing for this long is given up.
inline constexpr std::chrono::minutes POLL_IDLE_TIMEOUT{5};

// Ends one started poll's stream: once `stop` has run on the UI thread, no update of that poll
// reaches its handler, and its socket is closed. Copies share the poll; a default one follows none.
class PollHandle {
 public:
  struct Control {
    std::atomic<bool> stopped{false};
    std::function<void()> close;
  };

  PollHandle() = default;
  explicit PollHandle(std::shared_ptr<Control> control) : control_(std::move(control)) {}

  void stop() const;
  bool stopped() const { return control_ && control_->stopped.load(); }

 private:
  std::shared_ptr<Control> control_;
};

// Polls one device and follows the poll live on a socket of its own. The socket subscribes to
// the device before the poll is started, and what arrives before the start's answer names the
// session is held back until then, so that even a poll that ends at once is shown. Without a
// socket no poll is started. Updates reach `on_update` on the UI thread until the handle stops.
PollHandle start_poll_task(ApiClient client, json::Uuid device_id, models::PollRequest request, PollUpdateHandler on_update,
                     qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock(),
                     qelt2::async_runtime::Clock::Duration idle_timeout = POLL_IDLE_TIMEOUT);

}  // namespace orvel_nuv::api
