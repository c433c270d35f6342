/*
 * Sends the REST requests and sorts their failures. A call passes from execute or send, which adds
 * the token and judges the status, to exchange, which builds the HTTP request and reports whatever
 * status came back. Failures without a status become Network errors, and unaccepted statuses
 * become Server errors. Address and token live in a State shared by the copies of a client, so
 * they can change on one thread while another sends.
 */
#include "orvel_nuv/api/client.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "qelt2/core/log.h"
#include "qelt2/net/http.h"
#include "qelt2/net/url.h"

namespace orvel_nuv::api {

namespace {

using namespace std::chrono_literals;

spdlog::logger& client_log() { return qelt2::log::logger(CLIENT_LOG_TARGET); }

// Anything but AnySuccess wants one exact status: a 204 fails a request that expects Ok.
bool accepts(Accept accept, unsigned status) {
  switch (accept) {
    case Accept::Ok:
      return status == 200;
    case Accept::Created:
      return status == 201;
    case Accept::NoContent:
      return status == 204;
    case Accept::AnySuccess:
      return status >= 200 && status <= 299;
  }
  // Reached just for a value outside the enumerators; nothing is accepted then.
  return false;
}

// An address that cannot be parsed gives false, and so does plain http to a loopback host, where
// the traffic stays on the machine.
bool travels_in_clear(std::string_view url) {
  const auto parts = qelt2::net::parse_url(url);
  return parts && parts->scheme == "http" && !qelt2::net::is_loopback_host(parts->host);
}

// A password in the address is never sent (curl would send it as HTTP Basic) nor logged.
std::string without_credentials(std::string url) { return qelt2::net::without_user_info(url).value_or(std::move(url)); }

}  // namespace

// Held by shared_ptr, which is why the setters can be const: they change this state and not the
// client object. Each mutex guards the field below it, and no method here holds two at once.
struct ApiClient::State {
  mutable std::mutex base_url_mutex;
  std::string base_url;
  mutable std::mutex token_mutex;
  std::optional<std::string> token;
  // Addresses already judged, so that each is taken apart once and a warning given once.
  std::mutex checked_mutex;
  std::vector<std::string> checked;

  void warn_if_in_clear(const std::string& url) {
    {
      // The lock covers the lookup and the insertion together, so two threads with the same new
      // address cannot both warn. It is released before the parsing and logging.
      std::lock_guard lock(checked_mutex);
      if (std::find(checked.begin(), checked.end(), url) != checked.end()) return;
      checked.push_back(url);
    }
    if (travels_in_clear(url)) {
      client_log().warn("Сервер {} доступен без TLS: пароль и токен передаются открытым текстом", url);
    }
  }
};

// Taking the address apart loads the URL library, which the first frame need not wait for: a
// new client warns at its first request.
ApiClient::ApiClient(std::string base_url) : state_(std::make_shared<State>()) {
  // Stripped before it is stored, so that base_url() and the logs never see a password from the
  // address.
  state_->base_url = without_credentials(std::move(base_url));
}

void ApiClient::set_base_url(std::string url) const {
  url = without_credentials(std::move(url));
  client_log().info("API base URL: {}", url);
  state_->warn_if_in_clear(url);
  std::lock_guard lock(state_->base_url_mutex);
  state_->base_url = std::move(url);
}

void ApiClient::set_token(std::optional<std::string> token) const {
  // Logs whether a token was set or cleared, never its value.
  client_log().info("API токен {}", token ? "установлен" : "очищен");
  std::lock_guard lock(state_->token_mutex);
  state_->token = std::move(token);
}

std::optional<std::string> ApiClient::token() const {
  std::lock_guard lock(state_->token_mutex);
  // Returns a copy made under the lock; a reference could change under the reader.
  return state_->token;
}

std::string ApiClient::base_url() const {
  std::lock_guard lock(state_->base_url_mutex);
  return state_->base_url;
}

std::string ApiClient::url(std::string_view path) const { return base_url() + std::string(path); }

ApiResult<std::string> ApiClient::auth_header() const {
  const auto stored = token();
  if (!stored) return qelt2::unexpected(no_token_error());
  return "Bearer " + *stored;
}

ApiError ApiClient::decoding_error(const json::Error& error) {
  // The message may quote a value of the body.
  return {ApiError::Network{"error decoding response body: " + error_text(error.to_string())}};
}

qelt2::expected<ApiClient::Reply, ApiError> ApiClient::exchange(const ApiRequest& request,
                                                                 std::optional<std::string> authorization) const {
  // Read once, so the warning and the request concern the same address even if set_base_url runs
  // meanwhile.
  const std::string base = base_url();
  state_->warn_if_in_clear(base);
  qelt2::net::HttpRequest http;
  http.method = request.method;
  http.url = base + request.path;
  http.total_timeout = 120s;
  // 64 MiB, or 67108864 bytes, is the cap given for a response body.
  http.max_body_bytes = 64 * 1024 * 1024;
  if (authorization) http.headers.push_back({"Authorization", std::move(*authorization)});
  // A JSON body wins if a request carries both kinds; with neither, no Content-Type is sent.
  if (request.json_body) {
    http.headers.push_back({"Content-Type", "application/json"});
    http.body = *request.json_body;
  } else if (request.raw_body) {
    http.headers.push_back({"Content-Type", request.raw_body->content_type});
    http.body = request.raw_body->bytes;
  }
  auto response = qelt2::net::send(http);
  if (response) return Reply{response->status, std::move(response->body), {}};
  // A head that arrived before the body failed still carries a status to judge.
  if (response.error().status) return Reply{*response.error().status, std::nullopt, std::move(response.error().message)};
  return qelt2::unexpected(ApiError{ApiError::Network{std::move(response.error().message)}});
}

ApiResult<std::string> ApiClient::send(const ApiRequest& request) const {
  std::optional<std::string> authorization;
  // A missing token ends the call here, before anything reaches the network.
  if (request.authorised) {
    auto header = auth_header();
    if (!header) return qelt2::unexpected(std::move(header.error()));
    authorization = std::move(*header);
  }
  auto reply = exchange(request, std::move(authorization));
  if (!reply) return qelt2::unexpected(std::move(reply.error()));
  // The status is judged before the body: a 404 whose body was lost is still Server 404, with the
  // text made from an empty body.
  if (!accepts(request.accept, reply->status))
    return qelt2::unexpected(
        ApiError{ApiError::Server{static_cast<std::uint16_t>(reply->status), error_text(reply->body.value_or(""))}});
  // The status was accepted but the body broke off, so there is nothing to return but the
  // transport's message.
  if (!reply->body) return qelt2::unexpected(ApiError{ApiError::Network{std::move(reply->error)}});
  return std::move(*reply->body);
}

ApiResult<void> ApiClient::execute(const ApiRequest& request) const {
  // The body is still received and then dropped, so a broken transfer fails the call even though
  // the caller wants no data.
  auto body = send(request);
  if (!body) return qelt2::unexpected(std::move(body.error()));
  return {};
}

}  // namespace orvel_nuv::api
