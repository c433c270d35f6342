#pragma once

// A raster tile source: where its tiles are fetched from and how they are credited.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/gpu/tile_key.h"

namespace qelt2::widgets::map {

struct TileProvider {
  std::string name{};
  // With the placeholders "{s}", "{z}", "{x}" and "{y}".
  std::string url_template{};
  // Values for "{s}"; an empty list gives "{s}" an empty value.
  std::vector<std::string> subdomains{};
  std::string attribution{};
  // The only thing that keeps two sources' tiles apart in every cache.
  std::uint8_t id = 0;
  std::uint8_t max_zoom = 19;

  // Neighbouring tiles alternate between the subdomains.
  std::string tile_url(std::uint32_t x, std::uint32_t y, std::uint8_t z) const;
  bool operator==(const TileProvider&) const = default;
};

// "TileKey { x: 9, y: 5, z: 4, provider_id: 0 }"
std::string debug_text(const gpu::TileKey& key);

// The URL without its query and fragment, for logs: a query may carry an access key.
std::string_view url_for_log(std::string_view url);

}  // namespace qelt2::widgets::map
