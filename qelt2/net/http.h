#pragma once

// One HTTP exchange over a shared connection pool: TLS verified against the system's CA store,
// connect and total time-outs always set, the body read up to a cap.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/expected.h"
#include "qelt2/core/move_only_function.h"

namespace qelt2::net {

using namespace std::chrono_literals;

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

struct HttpRequest {
  std::string method = "GET";
  // Absolute http or https URL; parsed before anything is sent.
  std::string url;
  std::vector<HttpHeader> headers{};
  // Sent when not empty.
  std::string body{};
  std::chrono::milliseconds connect_timeout = 10s;
  std::chrono::milliseconds total_timeout = 60s;
  std::size_t max_body_bytes = 16 * 1024 * 1024;
  // A PEM file of further trusted roots, besides the system's store.
  std::optional<std::string> extra_ca_file{};
};

struct HttpResponse {
  unsigned status = 0;
  std::vector<HttpHeader> headers{};
  std::string body{};

  // The first header of that name (case-insensitive).
  std::optional<std::string> header(std::string_view name) const;
};

struct HttpError {
  enum class Kind {
    // The URL or a header value is unusable; nothing was sent.
    BadRequest,
    // No connection, TLS failure, time-out, reset.
    Transport,
    // The body grew past `max_body_bytes`.
    BodyTooLarge,
  };
  Kind kind = Kind::Transport;
  std::string message{};
  // The status when the response head had arrived before the failure.
  std::optional<unsigned> status{};
};

using HttpResult = expected<HttpResponse, HttpError>;

// Blocks until the exchange ends: call it from blocking work, never on the UI thread.
HttpResult send(const HttpRequest& request);

// Runs `send` on the runtime's pool for blocking work and hands the result to `done` there.
void send_async(HttpRequest request, MoveOnlyFunction<void(HttpResult)> done);

}  // namespace qelt2::net
