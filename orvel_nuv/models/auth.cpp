/*
 * Maps the login, registration and user records to JSON through one static field table per record.
 * Requests are written with json::to_compact and replies are read with json::from_text; both
 * follow the table that json_table returns. AuthResponse holds a UserInfo, so reading a reply also
 * uses the UserInfo table.
 */
#include "orvel_nuv/models/auth.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

using json::field;
using json::Presence;

const json::RecordTable<LoginRequest>& LoginRequest::json_table() {
  // The order of the rows is the order of the members in the serialized body, so moving a row
  // changes the text.
  static constexpr json::Field<LoginRequest> FIELDS[] = {
      field<&LoginRequest::username>("username"),
      field<&LoginRequest::password>("password"),
  };
  static constexpr json::RecordTable<LoginRequest> TABLE{"struct LoginRequest", FIELDS};
  return TABLE;
}

std::string LoginRequest::serialize() const { return json::to_compact(*this); }

const json::RecordTable<RegisterRequest>& RegisterRequest::json_table() {
  static constexpr json::Field<RegisterRequest> FIELDS[] = {
      field<&RegisterRequest::username>("username"),
      field<&RegisterRequest::password>("password"),
      field<&RegisterRequest::display_name>("display_name", Presence::Optional),
  };
  static constexpr json::RecordTable<RegisterRequest> TABLE{"struct RegisterRequest", FIELDS};
  return TABLE;
}

std::string RegisterRequest::serialize() const { return json::to_compact(*this); }

const json::RecordTable<UserInfo>& UserInfo::json_table() {
  // Row order also fixes the places in an array. The three rows with a default stand last, so an
  // array of four values makes a full user, while one of three stops before created_at and fails.
  static constexpr json::Field<UserInfo> FIELDS[] = {
      field<&UserInfo::id>("id"),
      field<&UserInfo::username>("username"),
      field<&UserInfo::display_name>("display_name", Presence::Optional),
      field<&UserInfo::created_at>("created_at"),
      field<&UserInfo::role_id>("role_id", Presence::OptionalDefault),
      field<&UserInfo::role_name>("role_name", Presence::OptionalDefault),
      field<&UserInfo::permissions>("permissions", Presence::Default),
  };
  static constexpr json::RecordTable<UserInfo> TABLE{"struct UserInfo", FIELDS};
  return TABLE;
}

json::Result<UserInfo> UserInfo::deserialize(std::string_view text) { return json::from_text<UserInfo>(text); }

const json::RecordTable<AuthResponse>& AuthResponse::json_table() {
  static constexpr json::Field<AuthResponse> FIELDS[] = {
      field<&AuthResponse::token>("token"),
      field<&AuthResponse::user>("user"),
      field<&AuthResponse::expires_at>("expires_at"),
  };
  static constexpr json::RecordTable<AuthResponse> TABLE{"struct AuthResponse", FIELDS};
  return TABLE;
}

json::Result<AuthResponse> AuthResponse::deserialize(std::string_view text) {
  return json::from_text<AuthResponse>(text);
}

}  // namespace orvel_nuv::models
