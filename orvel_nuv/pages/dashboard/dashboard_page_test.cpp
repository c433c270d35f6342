#include "orvel_nuv/pages/dashboard/dashboard_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/models/lists.h"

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
  explicit Dashboard(Area area, std::size_t traffic_rows = 0, std::vector<models::Device> devices = {}) {
    f.h.viewport = {area.width, area.height};
    f.app.devices.set(models::share_list(std::move(devices)));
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

// The server sends at most ten rows. Where the page holds them all the card is as high as they
// are and its list has nothing to scroll; on the smallest window the card takes a third of the
// room under the summary cards and scrolls the rest, so the row under it keeps its place.
TEST(DashboardPage, TheTrafficCardIsAsHighAsItsRowsWhereThePageHoldsThem) {
  constexpr std::size_t kRows = 10;
  for (const Area area : {SMALL, DEFAULT, LARGE}) {
    Dashboard d(area, kRows);
    const auto card = d.f.bounds_of("traffic-card");
    const auto lower = d.f.bounds_of("content-card");
    EXPECT_GT(lower.y, card.y + card.height) << area.width;
    std::size_t inside = 0;
    float last_bottom = 0;
    for (std::size_t i = 0; d.f.with_class("traffic-row", i); ++i) {
      const auto row = d.f.h.tree.element(d.f.with_class("traffic-row", i).value())->bounds();
      const bool shown = row.y >= card.y && row.y + row.height <= card.y + card.height;
      inside += shown;
      if (shown) last_bottom = std::fmax(last_bottom, row.y + row.height);
    }
    const auto list = d.f.h.tree.element(d.f.h.find("VirtualFlex").value())->bounds();
    if (area.height == SMALL.height) {
      const float room = area.height - 20 - card.y;
      EXPECT_LE(card.height, room / 3 + 0.5f);
      EXPECT_GE(inside, 1u);
      EXPECT_LT(inside, kRows);
    } else {
      EXPECT_EQ(inside, kRows) << area.width;
      EXPECT_LT(card.y + card.height - last_bottom, 36) << "the card ends under its last row at " << area.width;
      EXPECT_GE(list.y + list.height, last_bottom) << "the list has nothing to scroll at " << area.width;
    }
  }
}

// Whether the display list holds a visible bar thumb: a rect at most 10 px wide, shorter than the
// box, within 12 px of its right edge, of an alpha above an eighth.
bool draws_a_thumb_beside(const std::string& dump, const qelt2::widget::Element::Rect& box) {
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    float x = 0, y = 0, w = 0, h = 0;
    unsigned rgba = 0;
    if (std::sscanf(line.c_str(), " rect %f,%f %fx%f #%x", &x, &y, &w, &h, &rgba) != 5) continue;
    const bool at_edge = x >= box.x + box.width - 12 && x + w <= box.x + box.width + 0.5f;
    const bool inside = h >= 8 && h < box.height && y >= box.y && y + h <= box.y + box.height + 0.5f;
    if (at_edge && w <= 10 && inside && (rgba & 0xFF) > 0x20) return true;
  }
  return false;
}

// Five kinds give five legend rows: on the smallest window the last is below the card, and the
// card's bar shows so, also at rest; on a large one everything fits and no bar is drawn.
TEST(DashboardPage, TheDistributionCardScrollsWhereItsLegendIsCutAndShowsItsBarOnlyWhileScrolled) {
  std::vector<models::Device> devices(5);
  const models::ResourceType kinds[] = {models::ResourceType::Heating, models::ResourceType::ColdWater,
                                        models::ResourceType::HotWater, models::ResourceType::Electricity,
                                        models::ResourceType::Automation};
  for (std::size_t i = 0; i < devices.size(); ++i) devices[i].resource_type = kinds[i];
  for (const Area area : {SMALL, LARGE}) {
    Dashboard d(area, 0, devices);
    const qelt2::NodeId view = d.f.h.find("ScrollView").value();
    const auto card = d.f.h.tree.element(view)->bounds();
    const auto content = d.f.h.tree.element(d.f.h.tree.node(view)->children.front())->bounds();
    const bool cut = content.y + content.height > card.y + card.height + 0.5f;
    EXPECT_EQ(cut, area.height == SMALL.height) << content.height << " in " << card.height;
    // The bar starts hidden and shows when the wheel scrolls the cut legend.
    const auto settle = [&d] {
      for (int step = 0; step < 40; ++step) {
        d.f.h.tree.tick_animations(std::chrono::milliseconds(100));
        d.f.h.frame();
      }
    };
    settle();
    EXPECT_FALSE(draws_a_thumb_beside(d.f.h.dump(), card)) << area.width << "\n" << d.f.h.dump();
    d.f.h.send({qelt2::widget::InputEvent::MouseWheel{
        .delta = -40, .position = {card.x + card.width / 2, card.y + card.height / 2}}});
    d.f.h.frame();
    EXPECT_EQ(draws_a_thumb_beside(d.f.h.dump(), card), cut) << area.width << "\n" << d.f.h.dump();
    settle();
    EXPECT_FALSE(draws_a_thumb_beside(d.f.h.dump(), card)) << area.width << "\n" << d.f.h.dump();
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
