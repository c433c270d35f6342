/*
 * Offers listing and creation of facilities through the shared collection handlers, with no update
 * or delete route.
 */
#include "tests/fake_server/handlers/collection.h"
#include "tests/fake_server/handlers/routes.h"

namespace tests::fake_server::handlers {

namespace {

// Coordinates are not required: a facility without numeric `lat` and `lng` is stored, but the
// address search passes over it.
constexpr std::string_view FACILITY_KEYS[] = {"id",      "name",       "city",       "address",
                                              "enabled", "created_at", "updated_at", "linked_device_ids"};
constexpr Collection FACILITIES{&Store::facilities, "facility", "Объект", FACILITY_KEYS};

constexpr Route ROUTES[] = {
    {"GET", "/api/facilities", "facilities:read", list_of<FACILITIES>},
    {"POST", "/api/facilities", "facilities:create", create_of<FACILITIES>},
};

}  // namespace

std::span<const Route> facility_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
