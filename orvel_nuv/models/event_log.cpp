/*
 * Ties EventLog's members to their JSON keys in one static table, which the list reader relies on
 * for every entry.
 */
#include "orvel_nuv/models/event_log.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<EventLog>& EventLog::json_table() {
  using json::field;
  constexpr auto O = json::Presence::Optional;
  // Only entity_name and details may be missing; leaving out another key fails, as with "missing
  // field `entity_type`". Both statics must outlive the call, since a reference is returned.
  static constexpr json::Field<EventLog> FIELDS[] = {
      field<&EventLog::id>("id"),
      field<&EventLog::user_id>("user_id"),
      field<&EventLog::username>("username"),
      field<&EventLog::action>("action"),
      field<&EventLog::entity_type>("entity_type"),
      field<&EventLog::entity_id>("entity_id"),
      field<&EventLog::entity_name>("entity_name", O),
      field<&EventLog::details>("details", O),
      field<&EventLog::timestamp>("timestamp"),
  };
  static constexpr json::RecordTable<EventLog> TABLE{"struct EventLog", FIELDS};
  return TABLE;
}

json::Result<std::vector<EventLog>> EventLog::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<EventLog>>(text);
}

}  // namespace orvel_nuv::models
