#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "orvel_nuv/api/ws_client.h"
#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

// What a long-lived connection tells its owner, on the runtime's threads.
struct WsKeepHandlers {
  // A connection opened: subscribe here.
  std::function<void(const WsWriter&)> on_open;
  std::function<void(models::WsServerMessage)> on_message;
  std::function<void(const WsConnectError& error)> on_connect_failed;
  // An open connection ended.
  std::function<void()> on_lost;
};

// Keeps one connection to the server open with the same address and token: after a failed
// connect or the end of a connection it waits `RECONNECT_PAUSE` on `clock` and connects again,
// without limit. A server that refuses the token is asked again less often: each refused
// handshake doubles the pause, up to `LONGEST_REFUSED_PAUSE`, until a connection opens. `stop`
// ends it; the clock must outlive the call to `stop`.
class WsKeepConnected {
 public:
  static constexpr std::chrono::seconds RECONNECT_PAUSE{10};
  static constexpr std::chrono::seconds LONGEST_REFUSED_PAUSE{60};

  WsKeepConnected(std::string base_url, std::string token, WsKeepHandlers handlers,
                  qelt2::async_runtime::Clock& clock, WsOptions options = {});
  void stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orvel_nuv::api
