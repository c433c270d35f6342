#pragma once

// The client side of the server's WebSocket: connect, send a command, receive the next pushed
// message. The operations keep no state between calls; the caller owns the two halves and
// decides when to connect anew. Results arrive on the runtime's threads, never on the UI thread.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvel_nuv/models/ws_client_message.h"
#include "orvel_nuv/models/ws_server_message.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/core/expected.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

inline constexpr std::string_view WS_LOG_TARGET = "orvel_nuv::api::ws_client::imp_native";
// The most of a pushed text that a log line quotes, in bytes.
inline constexpr std::size_t WS_LOGGED_TEXT_BYTES = 200;

struct WsLink;

// One half of a connection; the connection ends when both halves are gone.
template <class Role>
class WsHalf {
 public:
  explicit WsHalf(std::shared_ptr<WsLink> link) : link_(std::move(link)) {}
  const std::shared_ptr<WsLink>& link() const { return link_; }

 private:
  std::shared_ptr<WsLink> link_;
};

// The sending half and the receiving half.
using WsWriter = WsHalf<struct WsWriting>;
using WsReader = WsHalf<struct WsReading>;

struct WsOptions {
  // A PEM file of further trusted roots for "wss", besides the system's store.
  std::optional<std::string> extra_ca_file{};
  // A silent connection is pinged after half of this and given up after all of it.
  std::chrono::milliseconds idle_timeout = std::chrono::seconds(60);
  // Bounds connecting and each handshake.
  std::chrono::milliseconds connect_timeout = std::chrono::seconds(30);
  std::size_t max_message_bytes = 4 * 1024 * 1024;
  // The time of the rate limit of the connection's warnings.
  qelt2::async_runtime::Clock* clock = &qelt2::async_runtime::runtime_clock();
};

using WsConnection = std::pair<WsWriter, WsReader>;

// Why a connection did not open.
struct WsConnectError {
  // "WS ошибка подключения: …"
  std::string message;
  // The HTTP status of a handshake that the server declined; none when it failed before.
  std::optional<unsigned> declined_status{};

  // A handshake declined with 401 or 403: the server refused the token.
  bool refuses_token() const { return declined_status == 401u || declined_status == 403u; }
};

using WsConnected = qelt2::MoveOnlyFunction<void(qelt2::expected<WsConnection, WsConnectError>)>;
using WsSent = qelt2::MoveOnlyFunction<void(qelt2::expected<void, std::string>)>;
using WsReceived = qelt2::MoveOnlyFunction<void(std::optional<models::WsServerMessage>)>;

// Opens the connection for the base URL and token.
void ws_connect(std::string base_url, std::string token, WsConnected done, WsOptions options = {});

// Writes the command as one text frame; "WS ошибка отправки: …" on failure.
void ws_send(const WsWriter& writer, const models::WsClientMessage& command, WsSent done);

// Sends a close frame without a status code.
void ws_close(const WsWriter& writer, WsSent done);

// The next message that parses; none once the connection has ended, failed or been closed,
// after which the reader must not be read again.
void ws_next_message(const WsReader& reader, WsReceived done);

}  // namespace orvel_nuv::api
