/*
 * Converts between latitude/longitude, tile rows and world pixels, and derives new view centres
 * from drags and zoom steps. Pixels count from the north-west corner, so y grows southwards. A
 * screen point is offset from the centre's world pixel, then taken back through the inverse
 * projection. Longitude is never wrapped, and the plain conversions do not clamp latitude.
 */
#include "qelt2/widgets/map/mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qelt2::widgets::map {
namespace {

constexpr double kPi = std::numbers::pi;

double degrees(double radians) { return radians * 180 / kPi; }

// The latitude of a row position in tile units.
double tile_y_to_lat(double zoom_tiles, double y) { return degrees(std::atan(std::sinh(kPi * (1 - 2 * y / zoom_tiles)))); }

}  // namespace

double clamp_latitude(double lat) { return std::clamp(lat, -MAX_LATITUDE, MAX_LATITUDE); }

double world_tiles(std::uint8_t zoom) { return std::ldexp(1.0, zoom); }

double lat_to_tile_y(std::uint8_t zoom, double lat) {
  // At the equator asinh(0) is 0, so zoom 1 gives 1 * 0.5 * 2 = 1, the boundary between its two
  // rows.
  return (1 - std::asinh(std::tan(lat * kPi / 180)) / kPi) * 0.5 * world_tiles(zoom);
}

WorldPoint world_pixel(std::uint8_t zoom, LatLon point) {
  return {(point.lon + 180) / 360 * world_tiles(zoom) * TILE_PIXELS, lat_to_tile_y(zoom, point.lat) * TILE_PIXELS};
}

LatLon screen_to_latlon(std::uint8_t zoom, float px, float py, LatLon centre, float width, float height) {
  const double n = world_tiles(zoom);
  const WorldPoint c = world_pixel(zoom, centre);
  const double lon = ((px - width / 2.0) + c.x) / TILE_PIXELS / n * 360 - 180;
  return {tile_y_to_lat(n, ((py - height / 2.0) + c.y) / TILE_PIXELS), lon};
}

LatLon pan(std::uint8_t zoom, LatLon from, double dx, double dy) {
  const double n = world_tiles(zoom);
  const double lon = from.lon + dx * (-360 / (TILE_PIXELS * n));
  const double y = lat_to_tile_y(zoom, from.lat) - dy / TILE_PIXELS;
  // A huge downward drag overflows sinh to infinity; atan turns that into 90 degrees, which the
  // clamp brings back to 85.05.
  return {clamp_latitude(tile_y_to_lat(n, y)), lon};
}

LatLon zoom_around(std::uint8_t zoom, std::uint8_t new_zoom, float ax, float ay, LatLon centre, float width,
                   float height) {
  if (new_zoom == zoom) return centre;
  const LatLon before = screen_to_latlon(zoom, ax, ay, centre, width, height);
  const LatLon after = screen_to_latlon(new_zoom, ax, ay, centre, width, height);
  // Longitude is linear in pixels but latitude is not, so this degree shift holds the anchor's
  // latitude only approximately.
  return {clamp_latitude(centre.lat + (before.lat - after.lat)), centre.lon + (before.lon - after.lon)};
}

}  // namespace qelt2::widgets::map
