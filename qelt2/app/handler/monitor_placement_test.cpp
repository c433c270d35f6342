/*
 * Checks place_on_monitor through one table of monitors and fractions, covering missing values,
 * the lower bound of 1, the scale floor and saturation.
 */
#include "qelt2/app/handler/monitor_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace qelt2::app::handler {
namespace {

TEST(PlaceOnMonitor, FractionsOfTheLogicalMonitorSize) {
  struct Case {
    std::optional<MonitorInfo> monitor;
    std::optional<float> width_fraction;
    std::optional<float> height_fraction;
    PixelSize expected;
  };
  // Its logical size is 1280 by 720, the same as the configured size passed below, so a width
  // fraction of 0.8 gives 1024 and a height fraction of 0.5 gives 360.
  const MonitorInfo hidpi{{2560, 1440}, 2.0};
  const Case cases[] = {
      {hidpi, 0.8f, std::nullopt, {1024, 720}},
      {hidpi, 0.0f, 0.5f, {1, 360}},
      {std::nullopt, 0.8f, 0.8f, {1280, 720}},
      {MonitorInfo{{1000, 1000}, 0.01}, 1.0f, std::nullopt, {10000, 720}},
      {MonitorInfo{{0, 0}, 1.0}, 0.5f, std::nullopt, {1, 720}},
      {hidpi, std::numeric_limits<float>::max(), std::numeric_limits<float>::quiet_NaN(), {4294967295u, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place_on_monitor(c.monitor, {1280, 720}, c.width_fraction, c.height_fraction), c.expected);
  }
}

}  // namespace
}  // namespace qelt2::app::handler
