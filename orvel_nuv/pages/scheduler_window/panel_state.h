#pragma once

// The scheduler window's own state, made once with the window and shared by every rebuild of
// its content.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/protocol_log.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::scheduler_window {

// The protocol log view's content: loading until the reply, then the logs or the failure.
struct ProtocolLogs {
  bool loaded = false;
  std::vector<models::ProtocolLog> logs;
  // The failure's text form; none after a success.
  std::optional<std::string> error;
  bool operator==(const ProtocolLogs&) const = default;
};

struct PanelState {
  // Every control action adds one, so that the content is rebuilt and the status asked again.
  qelt2::signal::Signal<std::uint32_t> refresh_tick{0};
  qelt2::signal::Signal<bool> protocol_open{false};
  qelt2::signal::Signal<ProtocolLogs> protocol_logs{ProtocolLogs{}};
  // The device whose log is shown: its id and name.
  qelt2::signal::Signal<std::optional<std::pair<json::Uuid, std::string>>> protocol_device{std::nullopt};
  qelt2::signal::Signal<bool> journal_loading{false};
  qelt2::signal::Signal<bool> journal_exhausted{false};
};

// What the window's content and its handlers work with.
struct PanelEnv {
  context::AppCtx app;
  api::AuthCtx auth;
  PanelState state;
  // The window's open flag.
  qelt2::signal::Signal<bool> open;
};

// Asks the server for the scheduler's state once; the answer updates `AppCtx::scheduler_state`.
void spawn_scheduler_reload(const context::AppCtx& app, const api::ApiClient& client);

}  // namespace orvel_nuv::pages::scheduler_window
