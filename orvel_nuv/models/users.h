#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// One user as the administration lists it.
struct UserSummary {
  std::string id;
  std::string username;
  std::optional<std::string> display_name;
  json::DateTime created_at;
  json::DateTime updated_at;
  std::optional<std::string> role_id;
  std::optional<std::string> role_name;

  static json::Result<UserSummary> deserialize(std::string_view text);
  bool operator==(const UserSummary&) const = default;
  static const json::RecordTable<UserSummary>& json_table();
};

struct UserListResponse {
  std::vector<UserSummary> users;
  std::uint64_t total = 0;

  static json::Result<UserListResponse> deserialize(std::string_view text);
  bool operator==(const UserListResponse&) const = default;
  static const json::RecordTable<UserListResponse>& json_table();
};

// Gives a user a role, or with none takes the role away; `role_id` is always written.
struct AssignRoleRequest {
  std::optional<std::string> role_id;

  std::string serialize() const;
  bool operator==(const AssignRoleRequest&) const = default;
  static const json::RecordTable<AssignRoleRequest>& json_table();
};

}  // namespace orvel_nuv::models
