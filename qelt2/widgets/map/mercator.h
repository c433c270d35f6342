#pragma once

// The Web-Mercator projection of 256-pixel tiles, and the view moves built on it.

#include <cstdint>

namespace qelt2::widgets::map {

inline constexpr double MAX_LATITUDE = 85.05;
inline constexpr double TILE_PIXELS = 256;

struct LatLon {
  double lat = 0;
  double lon = 0;
  bool operator==(const LatLon&) const = default;
};

struct WorldPoint {
  double x = 0;
  double y = 0;
};

double clamp_latitude(double lat);
// Tiles across the world at this zoom.
double world_tiles(std::uint8_t zoom);
// The point's position in world pixels; longitudes beyond ±180 lie beyond the world's edges.
WorldPoint world_pixel(std::uint8_t zoom, LatLon point);
// The row position in tile units.
double lat_to_tile_y(std::uint8_t zoom, double lat);
// The point under (px, py), measured from the top-left corner of a view of that size centred
// on `centre`; not clamped.
LatLon screen_to_latlon(std::uint8_t zoom, float px, float py, LatLon centre, float width, float height);
// The centre after dragging the map by (dx, dy) pixels from `from`: right moves the view west,
// down moves it north. The longitude is not wrapped.
LatLon pan(std::uint8_t zoom, LatLon from, double dx, double dy);
// The centre that keeps the point under `anchor` in place when the zoom goes from `zoom` to `new_zoom`.
LatLon zoom_around(std::uint8_t zoom, std::uint8_t new_zoom, float ax, float ay, LatLon centre, float width,
                   float height);

}  // namespace qelt2::widgets::map
