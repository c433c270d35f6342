#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/models/permission.h"

namespace orvel_nuv::models {

// The body of a login.
struct LoginRequest {
  std::string username;
  std::string password;

  std::string serialize() const;
  bool operator==(const LoginRequest&) const = default;
  static const json::RecordTable<LoginRequest>& json_table();
};

// The body of a registration; an absent display name is sent as `null`.
struct RegisterRequest {
  std::string username;
  std::string password;
  std::optional<std::string> display_name;

  std::string serialize() const;
  bool operator==(const RegisterRequest&) const = default;
  static const json::RecordTable<RegisterRequest>& json_table();
};

// The signed-in user; its permissions decide which pages and actions are offered.
struct UserInfo {
  std::string id;
  std::string username;
  std::optional<std::string> display_name;
  json::DateTime created_at;
  std::optional<std::string> role_id;
  std::optional<std::string> role_name;
  // In the server's order, repeats kept.
  std::vector<Permission> permissions;

  static json::Result<UserInfo> deserialize(std::string_view text);
  bool operator==(const UserInfo&) const = default;
  static const json::RecordTable<UserInfo>& json_table();
};

// The reply of a successful login or registration.
struct AuthResponse {
  std::string token;
  UserInfo user;
  json::DateTime expires_at;

  static json::Result<AuthResponse> deserialize(std::string_view text);
  bool operator==(const AuthResponse&) const = default;
  static const json::RecordTable<AuthResponse>& json_table();
};

}  // namespace orvel_nuv::models
