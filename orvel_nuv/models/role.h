#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/models/permission.h"

namespace orvel_nuv::models {

// A named set of permissions; `permissions` keeps the server's order and repeats.
struct Role {
  std::string id;
  std::string name;
  std::optional<std::string> description;
  std::vector<Permission> permissions;
  bool is_system = false;
  json::DateTime created_at;
  json::DateTime updated_at;

  bool has(Permission permission) const;
  static json::Result<std::vector<Role>> deserialize_list(std::string_view text);
  bool operator==(const Role&) const = default;
  static const json::RecordTable<Role>& json_table();
};

}  // namespace orvel_nuv::models
