/*
 * Checks the forward projection against a table of fixed positions, then the inverse, pan and zoom
 * moves against each other and the latitude limits.
 */
#include "qelt2/widgets/map/mercator.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::map {
namespace {

TEST(Mercator, ProjectionTable) {
  struct Case {
    std::uint8_t zoom;
    LatLon point;
    double x, y;
  };
  // Longitude 540 at zoom 2 gives 720 / 360 * 4 * 256 = 2048, twice the world's width, so wrapping
  // would fail here. Latitude 85.0511287798 lies just past MAX_LATITUDE yet must reach the map's
  // edge, so clamping in world_pixel would fail too.
  const Case cases[] = {
      {0, {0, 0}, 128, 128},     {1, {0, 0}, 256, 256},    {1, {0, -180}, 0, 256},
      {1, {0, 180}, 512, 256},   {2, {0, 540}, 2048, 512}, {3, {85.0511287798, 0}, 1024, 0},
      {3, {-85.0511287798, 0}, 1024, 2048},
  };
  for (const auto& c : cases) {
    const WorldPoint p = world_pixel(c.zoom, c.point);
    EXPECT_NEAR(p.x, c.x, 1e-6);
    EXPECT_NEAR(p.y, c.y, 1e-4);
    EXPECT_NEAR(lat_to_tile_y(c.zoom, c.point.lat), c.y / 256, 1e-6);
  }
}

TEST(Mercator, ScreenPointsPansAndZoomSteps) {
  const LatLon centre{53.2144, 63.6246};
  // (150, 100) is the middle of a 300 by 200 view, so the centre must survive the round trip.
  const LatLon middle = screen_to_latlon(12, 150, 100, centre, 300, 200);
  EXPECT_NEAR(middle.lat, centre.lat, 1e-9);
  EXPECT_NEAR(middle.lon, centre.lon, 1e-9);
  // Dragging right by a whole world at zoom 0 moves the view a full turn west; longitudes are not wrapped.
  EXPECT_NEAR(pan(0, {0, 10}, 256, 0).lon, -350, 1e-9);
  EXPECT_NEAR(pan(0, {0, 0}, 0, 1e6).lat, MAX_LATITUDE, 1e-12);
  EXPECT_NEAR(pan(0, {0, 0}, 0, -1e6).lat, -MAX_LATITUDE, 1e-12);
  EXPECT_GT(pan(5, {10, 0}, 0, 20).lat, 10);  // down moves north

  const LatLon under = screen_to_latlon(10, 40, 30, centre, 300, 200);
  const LatLon zoomed = zoom_around(10, 11, 40, 30, centre, 300, 200);
  const LatLon after = screen_to_latlon(11, 40, 30, zoomed, 300, 200);
  EXPECT_NEAR(after.lon, under.lon, 1e-9);
  // Looser than longitude because zoom_around shifts latitude by a difference in degrees, which
  // Mercator does not space evenly.
  EXPECT_NEAR(after.lat, under.lat, 1e-3);
  EXPECT_EQ(zoom_around(7, 7, 40, 30, centre, 300, 200), centre);
}

}  // namespace
}  // namespace qelt2::widgets::map
