#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

bool has_place(const Json& facility) {
  return facility.contains("lat") && facility["lat"].is_number() && facility.contains("lng") &&
         facility["lng"].is_number();
}

bool names_facility(const std::string& query, const Json& facility) {
  const std::string address = text_of(facility, "address");
  return !address.empty() && (query == address || query == text_of(facility, "city") + ", " + address);
}

// An address search answered from the facilities: a query that is a placed facility's address,
// with or without its city first, finds its point (as texts, the way search services write
// them); anything else finds nothing.
Response search(Call& call) {
  const std::string query = call.query.get("q").value_or(std::string());
  Json hits = Json::array();
  for (const Json& facility : call.state.store.facilities) {
    if (!has_place(facility) || !names_facility(query, facility)) continue;
    hits.push_back({{"lat", dump(facility["lat"])},
                    {"lon", dump(facility["lng"])},
                    {"display_name", text_of(facility, "city") + ", " + text_of(facility, "address")}});
    break;
  }
  return json_reply(200, hits);
}

constexpr Route ROUTES[] = {
    {"GET", "/search", OPEN, search},
};

}  // namespace

std::span<const Route> geocoding_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
