#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/api/api_error.h"
#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/auth.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::api {

inline constexpr std::string_view CLIENT_LOG_TARGET = "orvel_nuv::api::client";

template <typename T>
using ApiResult = qelt2::expected<T, ApiError>;

// The statuses a call takes as success.
enum class Accept { Ok, Created, NoContent, AnySuccess };

// One authorised REST call: the path (starting "/api/") is appended to the base URL as it is,
// so whatever it carries from outside must already be percent-encoded (`qelt2::net::encode_path`).
struct ApiRequest {
  std::string method = "GET";
  std::string path{};
  // Sent with the content type "application/json".
  std::optional<std::string> json_body{};
  Accept accept = Accept::Ok;
  // Any other body, sent with its own content type (a multipart upload).
  struct RawBody {
    std::string content_type;
    std::string bytes;
  };
  std::optional<RawBody> raw_body{};
  // Whether the call carries the token; a call without it needs none.
  bool authorised = true;
};

// The one REST client. Copies share the base URL and the token, each behind its own lock held
// only to copy the value. The calls block until the exchange ends: make them from blocking work
// (`async_runtime::spawn_blocking`), never on the UI thread.
class ApiClient {
 public:
  explicit ApiClient(std::string base_url);

  void set_base_url(std::string url) const;
  // Logs only whether a token was set or cleared.
  void set_token(std::optional<std::string> token) const;
  std::optional<std::string> token() const;
  std::string base_url() const;
  // The base URL followed by the path, nothing added or removed.
  std::string url(std::string_view path) const;
  // "Bearer <token>", or the no-token refusal.
  ApiResult<std::string> auth_header() const;

  // The authorised sequence: the token, the request, the status test; the accepted reply's body.
  ApiResult<std::string> send(const ApiRequest& request) const;
  // `send` and the body read as a `T`.
  template <typename T>
  ApiResult<T> fetch(const ApiRequest& request) const {
    auto body = send(request);
    if (!body) return qelt2::unexpected(std::move(body.error()));
    return decode<T>(*body);
  }
  // `send`, the body ignored.
  ApiResult<void> execute(const ApiRequest& request) const;

  ApiResult<models::AuthResponse> login(std::string_view username, std::string_view password) const;
  // An absent display name is sent as null.
  ApiResult<models::AuthResponse> register_user(std::string_view username, std::string_view password,
                                                std::optional<std::string> display_name) const;
  // The stored token's user. Only a refusal of the token is an `Auth` error: any other status
  // is a `Server` error that says nothing of the token.
  ApiResult<models::UserInfo> me() const;

  template <typename T>
  static ApiResult<T> decode(std::string_view body) {
    auto record = json::from_text<T>(body);
    if (!record) return qelt2::unexpected(decoding_error(record.error()));
    return std::move(*record);
  }

 private:
  struct State;
  struct Reply {
    unsigned status = 0;
    // Absent when the body could not be read; `error` then says why.
    std::optional<std::string> body;
    std::string error;
  };

  static ApiError decoding_error(const json::Error& error);
  // One exchange without the status test; `authorization` is the header's value when given.
  qelt2::expected<Reply, ApiError> exchange(const ApiRequest& request, std::optional<std::string> authorization) const;
  // The form of the calls that get a token: a refusal is read as the server's `AuthError`.
  template <typename T>
  ApiResult<T> authenticate(const ApiRequest& request, const models::AuthError& fallback) const;

  std::shared_ptr<State> state_;
};

}  // namespace orvel_nuv::api
