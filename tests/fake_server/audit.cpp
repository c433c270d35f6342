/*
 * Appends one JSON record, with a new id and the current time, to the store's event log; a null
 * user gives an empty id and name, while an absent entity name becomes JSON null.
 */
#include "tests/fake_server/audit.h"

#include "tests/fake_server/ids.h"
#include "tests/fake_server/timestamp.h"

namespace tests::fake_server {

// Touches only `event_logs`, so pointers and references into `store.users` held by a caller stay
// valid across the call.
void audit(Store& store, const Json* user, std::string action, std::string entity_type, std::string entity_id,
           std::optional<std::string> entity_name) {
  store.event_logs.push_back({{"id", new_uuid()},
                              {"user_id", user ? text_of(*user, "id") : std::string()},
                              {"username", user ? text_of(*user, "username") : std::string()},
                              {"action", std::move(action)},
                              {"entity_type", std::move(entity_type)},
                              {"entity_id", std::move(entity_id)},
                              {"entity_name", entity_name ? Json(*entity_name) : Json()},
                              {"details", nullptr},
                              {"timestamp", format_time(now())}});
}

}  // namespace tests::fake_server
