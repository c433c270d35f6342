/*
 * Serves the schedule rules through the shared collection handlers, each instantiated for one
 * descriptor that names the store member, the texts and the key list.
 */
#include "tests/fake_server/handlers/collection.h"
#include "tests/fake_server/handlers/routes.h"

namespace tests::fake_server::handlers {

namespace {

constexpr std::string_view SCHEDULE_KEYS[] = {"id", "device_ids", "interval_secs", "enabled", "created_at",
                                              "updated_at"};
// Has to stay a compile-time constant, since the handlers in the table below take it as a template
// argument.
constexpr Collection SCHEDULES{&Store::schedules, "schedule", "Правило", SCHEDULE_KEYS};

constexpr Route ROUTES[] = {
    {"GET", "/api/schedules", "schedules:read", list_of<SCHEDULES>},
    {"POST", "/api/schedules", "schedules:create", create_of<SCHEDULES>},
    {"PUT", "/api/schedules/{id}", "schedules:update", update_of<SCHEDULES>},
    {"DELETE", "/api/schedules/{id}", "schedules:delete", delete_of<SCHEDULES>},
};

}  // namespace

std::span<const Route> schedule_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
