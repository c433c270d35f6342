/*
 * Maps roles to JSON keys, reads a list of them and tells whether a role holds a permission.
 */
#include "orvel_nuv/models/role.h"

#include <algorithm>

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<Role>& Role::json_table() {
  using json::Presence;
  // A missing `permissions` gives an empty list and a missing `is_system` gives false, but null
  // for `permissions` is an error.
  static constexpr json::Field<Role> FIELDS[] = {
      json::field<&Role::id>("id"),
      json::field<&Role::name>("name"),
      json::field<&Role::description>("description", Presence::OptionalDefault),
      json::field<&Role::permissions>("permissions", Presence::Default),
      json::field<&Role::is_system>("is_system", Presence::Default),
      json::field<&Role::created_at>("created_at"),
      json::field<&Role::updated_at>("updated_at"),
  };
  static constexpr json::RecordTable<Role> TABLE{"struct Role", FIELDS};
  return TABLE;
}

// Linear search, so repeats in the list do no harm and an empty list gives false.
bool Role::has(Permission permission) const {
  return std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

json::Result<std::vector<Role>> Role::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<Role>>(text);
}

}  // namespace orvel_nuv::models
