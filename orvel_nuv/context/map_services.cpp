/*
 * Builds the map settings from defaults and environment overrides, and describes the street map's
 * tile provider.
 */
#include "orvel_nuv/context/map_services.h"

#include <cstdlib>

namespace orvel_nuv::context {

namespace {

void override_from(std::string_view variable, std::string& value) {
  // The view may lack a terminating zero, so a copy is passed; an unset or empty variable leaves
  // `value` unchanged.
  const char* set = std::getenv(std::string(variable).c_str());
  if (set && *set) value = set;
}

}  // namespace

MapServices map_services_from_environment() {
  MapServices services;
  override_from(TILE_URL_VARIABLE, services.tile_url_template);
  override_from(GEOCODER_URL_VARIABLE, services.geocoder_url);
  return services;
}

qelt2::widgets::map::TileProvider street_map_provider(std::string url_template) {
  return {
      .name = "OpenStreetMap",
      .url_template = std::move(url_template),
      .subdomains = {"a", "b", "c"},
      .attribution = "© OpenStreetMap contributors",
      .id = 0,
      .max_zoom = 19,
  };
}

}  // namespace orvel_nuv::context
