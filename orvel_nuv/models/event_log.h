#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/code.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

enum class JournalAction : std::uint8_t {
  Create,
  Update,
  Delete,
  Login,
  LoginFailed,
  Logout,
  AccessDenied,
  RuleStart,
  RuleStop,
  RoleAssign,
};

enum class JournalEntity : std::uint8_t { Device, Facility, Schedule, User, Archive, Role, Auth };

// One entry of the server's audit journal: who did what to which object, and when.
struct EventLog {
  json::Uuid id;
  // Identifiers as the server gives them, not parsed.
  std::string user_id;
  std::string username;
  JournalAction action = JournalAction::Create;
  JournalEntity entity_type = JournalEntity::Device;
  std::string entity_id;
  std::optional<std::string> entity_name;
  // Whatever the server attached; `null` counts as none.
  std::optional<json::Value> details;
  json::DateTime timestamp;

  static json::Result<std::vector<EventLog>> deserialize_list(std::string_view text);
  bool operator==(const EventLog&) const = default;
  static const json::RecordTable<EventLog>& json_table();
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct CodeSet<models::JournalAction> {
  static constexpr std::array<std::string_view, 10> CODES{"create",        "update",     "delete",    "login",
                                                          "login_failed",  "logout",     "access_denied",
                                                          "rule_start",    "rule_stop",  "role_assign"};
};

template <>
struct CodeSet<models::JournalEntity> {
  static constexpr std::array<std::string_view, 7> CODES{"device", "facility", "schedule", "user",
                                                         "archive", "role",     "auth"};
};

}  // namespace orvel_nuv::json

namespace orvel_nuv::models {

// The code that narrows the journal query to one action.
constexpr std::string_view as_str(JournalAction action) { return json::code_text(action); }

}  // namespace orvel_nuv::models
