#include "orvel_nuv/api/status_ping.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

#include "orvel_nuv/api/periodic_load.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"
#include "qelt2/net/http.h"

namespace orvel_nuv::api {

namespace {

using namespace std::chrono_literals;

struct Reason {
  unsigned status;
  std::string_view phrase;
};

// The standard reason phrases, for the log of an unexpected answer.
constexpr Reason REASONS[] = {
    {100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"}, {200, "OK"}, {201, "Created"},
    {202, "Accepted"}, {203, "Non Authoritative Information"}, {204, "No Content"}, {205, "Reset Content"},
    {206, "Partial Content"}, {207, "Multi-Status"}, {208, "Already Reported"}, {226, "IM Used"},
    {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
    {304, "Not Modified"}, {305, "Use Proxy"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
    {400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"},
    {404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"}, {410, "Gone"},
    {411, "Length Required"}, {412, "Precondition Failed"}, {413, "Payload Too Large"}, {414, "URI Too Long"},
    {415, "Unsupported Media Type"}, {416, "Range Not Satisfiable"}, {417, "Expectation Failed"},
    {418, "I'm a teapot"}, {421, "Misdirected Request"}, {422, "Unprocessable Entity"}, {423, "Locked"},
    {424, "Failed Dependency"}, {426, "Upgrade Required"}, {428, "Precondition Required"},
    {429, "Too Many Requests"}, {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"}, {503, "Service Unavailable"},
    {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"}, {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"}, {508, "Loop Detected"}, {510, "Not Extended"},
    {511, "Network Authentication Required"},
};

std::string_view reason_phrase(unsigned status) {
  const auto* reason = std::ranges::find(REASONS, status, &Reason::status);
  return reason == std::end(REASONS) ? "<unknown status code>" : reason->phrase;
}

}  // namespace

bool ping_once(const ApiClient& client) {
  auto& log = qelt2::log::logger(CLIENT_LOG_TARGET);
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
    qelt2::async_runtime::run_on_ui_thread([on_status, online] { on_status(online); });
  });
  return running;
}

}  // namespace orvel_nuv::api
