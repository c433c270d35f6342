#include "orvel_nuv/pages/dashboard/dashboard_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::pages::dashboard {
namespace {

// The content area beside the rail and between the header and the status bar of a 1024 × 600,
// a 1280 × 800 and a 1600 × 1000 window.
struct Area {
  float width;
  float height;
};
constexpr Area SMALL{952, 508};
constexpr Area DEFAULT{1208, 708};
constexpr Area LARGE{1528, 908};

struct Dashboard {
  explicit Dashboard(Area area, std::size_t traffic_rows = 0) {
    f.h.viewport = {area.width, area.height};
    f.h.tree.layout_state().viewport_size = f.h.viewport;
    f.app.current_page.set("devices");
    std::vector<models::DeviceTrafficDto> traffic(traffic_rows);
    for (std::size_t i = 0; i < traffic.size(); ++i) traffic[i].device_name = "Meter " + std::to_string(i);
    f.app.device_traffic.set(traffic);
    f.h.mount(*dashboard_page());
    f.h.frame();
  }
  components::testing::FrameHarness f;
};

TEST(DashboardPage, OnASmallWindowTheTabsGiveWaySoTheMapKeepsHalfTheRow) {
  const struct {
    Area area;
    float tabs_width;  // 0: whatever gives the map half the row
  } cases[] = {{SMALL, 0}, {DEFAULT, 460}, {LARGE, 460}};
  for (const auto& c : cases) {
    Dashboard d(c.area);
    const auto tabs = d.f.bounds_of("events-tabs-pane");
    const auto map = d.f.bounds_of("dashboard-map");
    if (c.tabs_width > 0) {
      EXPECT_EQ(tabs.width, c.tabs_width) << c.area.width;
    }
    EXPECT_GE(map.width, 0.45f * (map.x + map.width - tabs.x)) << c.area.width;
    EXPECT_GE(map.x, tabs.x + tabs.width) << c.area.width;
  }
}

// Two devices leave the card low and the room to the map; twenty fill a third of the page and
// scroll the rest.
TEST(DashboardPage, TheTrafficCardIsAsHighAsItsRowsUpToAThirdOfThePage) {
  for (const std::size_t rows : {2u, 20u}) {
    Dashboard d(DEFAULT, rows);
    const auto card = d.f.bounds_of("traffic-card");
    const auto lower = d.f.bounds_of("content-card");
    EXPECT_LE(card.height, (DEFAULT.height - 40) / 3 + 0.5f) << rows;
    EXPECT_GT(lower.y, card.y + card.height) << rows;
    std::size_t inside = 0;
    float last_bottom = 0;
    for (std::size_t i = 0; d.f.with_class("traffic-row", i); ++i) {
      const auto row = d.f.h.tree.element(d.f.with_class("traffic-row", i).value())->bounds();
      const bool shown = row.y >= card.y && row.y + row.height <= card.y + card.height;
      inside += shown;
      if (shown) last_bottom = row.y + row.height;
    }
    if (rows == 2) {
      EXPECT_EQ(inside, 2u);
      EXPECT_LT(card.y + card.height - last_bottom, 36) << "the card ends under its last row";
    } else {
      EXPECT_GE(inside, 3u);
      EXPECT_LT(inside, rows);
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
