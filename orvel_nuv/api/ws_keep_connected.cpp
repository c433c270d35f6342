/*
 * Runs a cycle of connecting, reading until the connection ends, pausing on the clock and
 * connecting again. Each pending callback holds a shared pointer to the `State`, so it is `stop`
 * that ends the cycle, not the destruction of the owner. The mutex guards `stopped`, `connection`
 * and `refused_pause`, and the handlers are called without it, so a handler may itself call
 * `stop`.
 */
#include "orvel_nuv/api/ws_keep_connected.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace orvel_nuv::api {

struct WsKeepConnected::State : std::enable_shared_from_this<State> {
  std::string base_url;
  std::string token;
  WsKeepHandlers handlers;
  qelt2::async_runtime::Clock* clock = nullptr;
  WsOptions options;
  std::mutex mutex;
  bool stopped = false;
  // The open connection, dropped by `stop`.
  std::optional<WsConnection> connection;
  // The pause after the next refused handshake.
  std::chrono::seconds refused_pause = RECONNECT_PAUSE;

  void connect() {
    {
      std::lock_guard lock(mutex);
      if (stopped) return;
    }
    ws_connect(base_url, token, [self = shared_from_this()](auto result) { self->on_connect(std::move(result)); }, options);
  }

  void on_connect(qelt2::expected<WsConnection, WsConnectError> result) {
    if (!result) {
      handlers.on_connect_failed(result.error());
      return pause(result.error().refuses_token() ? next_refused_pause() : RECONNECT_PAUSE);
    }
    {
      std::lock_guard lock(mutex);
      if (stopped) return;
      // Stores a copy, so `result` still holds a valid writer for `on_open` even if `stop` clears
      // the member meanwhile.
      connection = *result;
      refused_pause = RECONNECT_PAUSE;
    }
    handlers.on_open(result->first);
    read();
  }

  // Only `connection` holds the halves, so that `stop` ends a connection that is being read.
  void read() {
    std::optional<WsReader> reader;
    {
      std::lock_guard lock(mutex);
      if (stopped || !connection) return;
      reader = connection->second;
    }
    ws_next_message(*reader, [self = shared_from_this()](std::optional<models::WsServerMessage> message) {
      if (message) {
        self->handlers.on_message(std::move(*message));
        return self->read();
      }
      {
        std::lock_guard lock(self->mutex);
        // After `stop`, the end of the reading is expected and is not reported as a loss.
        if (self->stopped) return;
        self->connection.reset();
      }
      self->handlers.on_lost();
      self->pause(RECONNECT_PAUSE);
    });
  }

  std::chrono::seconds next_refused_pause() {
    std::lock_guard lock(mutex);
    const auto now = refused_pause;
    // Successive refusals wait 10, 20, 40 and then 60 seconds, since 80 is cut to the limit.
    refused_pause = std::min(refused_pause * 2, LONGEST_REFUSED_PAUSE);
    return now;
  }

  void pause(std::chrono::seconds length) {
    std::lock_guard lock(mutex);
    if (stopped) return;
    // Called with the mutex held, which `connect` also locks, so the clock must not run the
    // callback within this call.
    clock->call_after(length, [self = shared_from_this()] { self->connect(); });
  }
};

WsKeepConnected::WsKeepConnected(std::string base_url, std::string token, WsKeepHandlers handlers,
                                 qelt2::async_runtime::Clock& clock, WsOptions options)
    : state_(std::make_shared<State>()) {
  state_->base_url = std::move(base_url);
  state_->token = std::move(token);
  state_->handlers = std::move(handlers);
  state_->clock = &clock;
  state_->options = std::move(options);
  // Comes last: `connect` needs every field set and a shared pointer that already owns the state.
  state_->connect();
}

void WsKeepConnected::stop() {
  // Declared before the lock and so destroyed after it: the connection is torn down with the mutex
  // already released.
  std::optional<WsConnection> dropped;
  std::lock_guard lock(state_->mutex);
  state_->stopped = true;
  dropped.swap(state_->connection);
}

}  // namespace orvel_nuv::api
