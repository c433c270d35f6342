#pragma once

// Where the maps fetch their tiles and the address search asks: the public services unless the
// environment names others (a loopback server, for the tests and the demo).

#include <string>
#include <string_view>

#include "orvel_nuv/api/geocoder.h"
#include "qelt2/widgets/map/tile_provider.h"

namespace orvel_nuv::context {

inline constexpr std::string_view DEFAULT_TILE_URL = "https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr std::string_view TILE_URL_VARIABLE = "ORVEL_NUV_TILE_URL";
inline constexpr std::string_view GEOCODER_URL_VARIABLE = "ORVEL_NUV_GEOCODER_URL";

struct MapServices {
  // With the placeholders of `TileProvider::url_template`.
  std::string tile_url_template = std::string(DEFAULT_TILE_URL);
  std::string geocoder_url = std::string(api::DEFAULT_GEOCODER_URL);
  bool operator==(const MapServices&) const = default;
};

// The defaults, each replaced by its variable where that is set and not empty.
MapServices map_services_from_environment();

// The street map, provider 0, with its tiles from `url_template`.
qelt2::widgets::map::TileProvider street_map_provider(std::string url_template);

}  // namespace orvel_nuv::context
