#include "orvel_nuv/models/users.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

using json::field;
using json::Presence;

const json::RecordTable<UserSummary>& UserSummary::json_table() {
  static constexpr json::Field<UserSummary> FIELDS[] = {
      field<&UserSummary::id>("id"),
      field<&UserSummary::username>("username"),
      field<&UserSummary::display_name>("display_name", Presence::Optional),
      field<&UserSummary::created_at>("created_at"),
      field<&UserSummary::updated_at>("updated_at"),
      field<&UserSummary::role_id>("role_id", Presence::Optional),
      field<&UserSummary::role_name>("role_name", Presence::Optional),
  };
  static constexpr json::RecordTable<UserSummary> TABLE{"struct UserSummary", FIELDS};
  return TABLE;
}

json::Result<UserSummary> UserSummary::deserialize(std::string_view text) {
  return json::from_text<UserSummary>(text);
}

const json::RecordTable<UserListResponse>& UserListResponse::json_table() {
  static constexpr json::Field<UserListResponse> FIELDS[] = {
      field<&UserListResponse::users>("users"),
      field<&UserListResponse::total>("total"),
  };
  static constexpr json::RecordTable<UserListResponse> TABLE{"struct UserListResponse", FIELDS};
  return TABLE;
}

json::Result<UserListResponse> UserListResponse::deserialize(std::string_view text) {
  return json::from_text<UserListResponse>(text);
}

const json::RecordTable<AssignRoleRequest>& AssignRoleRequest::json_table() {
  static constexpr json::Field<AssignRoleRequest> FIELDS[] = {
      field<&AssignRoleRequest::role_id>("role_id", Presence::Optional),
  };
  static constexpr json::RecordTable<AssignRoleRequest> TABLE{"struct AssignRoleRequest", FIELDS};
  return TABLE;
}

std::string AssignRoleRequest::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
