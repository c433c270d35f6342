#include "orvel_nuv/pages/dashboard/device_traffic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/pages/dashboard/dashboard_page.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::pages::dashboard {
namespace {

namespace w = qelt2::widgets;
using std::chrono_literals::operator""s;

std::size_t traffic_requests(const tests::fake_server::FakeServer& server) {
  const auto requests = server.requests();
  return static_cast<std::size_t>(std::ranges::count_if(
      requests, [](const tests::fake_server::RecordedRequest& r) { return r.path == "/api/devices/traffic-stats"; }));
}

// The card under a switch that removes it, against the loopback server, on a manual clock.
struct TrafficCard {
  api::testing::ServerFixture server;
  components::testing::FrameHarness f;
  qelt2::async_runtime::ManualClock clock;
  qelt2::signal::Signal<bool> shown{true};

  TrafficCard() {
    server.sign_in();
    f.auth.api = server.client;
    qelt2::provide_context(f.auth);
    f.h.mount(w::containers::Reactive::of([this] {
      std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
      if (shown.get()) out.push_back(std::make_unique<decltype(device_traffic_card(clock))>(device_traffic_card(clock)));
      return out;
    }));
    f.h.frame();
  }
  bool requests_reach(std::size_t n) {
    return api::testing::drain_until([&] { return traffic_requests(server.server) == n && clock.pending() <= 1; });
  }
  // A tick that finds the last load still running skips, so the clock moves on until one loads.
  bool ticks_reach(std::size_t n) {
    return api::testing::drain_until([&] {
      if (traffic_requests(server.server) < n) clock.advance(30s);
      return traffic_requests(server.server) == n && clock.pending() <= 1;
    });
  }
  void show_page(std::string_view page) {
    context::set_page(f.app, page, 0);
    f.h.frame();
  }
};

TEST(DashboardTraffic, OneLoopRefreshesWhileTheDashboardIsShownAndStopsWhenItIsLeft) {
  TrafficCard t;
  ASSERT_TRUE(t.requests_reach(1));
  ASSERT_TRUE(api::testing::drain_until([&] { return !t.f.app.device_traffic.get_untracked().empty(); }));
  ASSERT_TRUE(t.ticks_reach(2));

  t.show_page("devices");
  t.clock.advance(30s);
  EXPECT_EQ(t.clock.pending(), 0u);
  EXPECT_EQ(traffic_requests(t.server.server), 2u);

  // Back on the dashboard: a load at once and one loop again.
  t.show_page("dashboard");
  ASSERT_TRUE(t.requests_reach(3));
  EXPECT_EQ(t.clock.pending(), 1u);
  ASSERT_TRUE(t.ticks_reach(4));
  EXPECT_EQ(t.clock.pending(), 1u);

  // The card going stops its loop too.
  t.shown.set(false);
  t.f.h.frame();
  t.clock.advance(30s);
  EXPECT_EQ(t.clock.pending(), 0u);
  EXPECT_EQ(traffic_requests(t.server.server), 4u);
}

TEST(DashboardTraffic, RowsShowTheirBytesAndRateAndAClickOpensTheDevice) {
  TrafficCard t;
  ASSERT_TRUE(api::testing::drain_until([&] { return !t.f.app.device_traffic.get_untracked().empty(); }));
  auto list = t.f.app.device_traffic.get_untracked();
  list.resize(2);
  list[0].bytes_tx_ok = 1000;
  list[0].bytes_tx_err = 24;
  list[0].bytes_rx_ok = 1'572'864;
  list[0].bytes_rx_err = 0;
  list[0].success_rate = 0.995f;
  list[0].exchanges_err = 3;
  list[0].period_hours = 168;
  list[1].success_rate = 0.69f;
  t.f.app.device_traffic.set(list);
  t.f.h.frame();
  for (const char* text : {"↑ 1.0 KB", "↓ 1.5 MB", "⚠ 3", "100%", "69%"}) EXPECT_TRUE(t.f.shows_text(text)) << text;
  EXPECT_TRUE(t.f.with_class("traffic-row-poor").has_value());
  EXPECT_FALSE(t.f.with_class("traffic-row-poor", 1).has_value());
  EXPECT_NE(t.f.h.dump().find("168"), std::string::npos);

  const auto row = t.f.bounds_of("traffic-row");
  t.f.h.press(row.x + 20, row.y + row.height / 2);
  t.f.h.release(row.x + 20, row.y + row.height / 2);
  EXPECT_EQ(t.f.app.current_page.get_untracked(), "devices");
  EXPECT_EQ(t.f.app.selected_device.get_untracked(), list[0].device_id);
}

TEST(DashboardTraffic, TheCardShowsEveryFetchedDeviceInsideItself) {
  components::testing::FrameHarness f;
  f.app.current_page.set("devices");
  std::vector<models::DeviceTrafficDto> list(10);
  for (std::size_t i = 0; i < list.size(); ++i) list[i].device_name = "Meter " + std::to_string(i);
  f.app.device_traffic.set(list);
  f.h.mount(w::containers::Column(device_traffic_card()));
  f.h.frame();
  const auto card = f.bounds_of("traffic-card");
  for (std::size_t i = 0; i < list.size(); ++i) {
    ASSERT_TRUE(f.shows_text(list[i].device_name)) << i;
    const auto row = f.h.tree.element(f.with_class("traffic-row", i).value())->bounds();
    EXPECT_GE(row.y, card.y) << i;
    EXPECT_LE(row.y + row.height, card.y + card.height) << i;
  }
}

// On a page that holds them the card shows all its rows, and the row under it keeps the rest of
// the page: the distribution card's box starts under the card and ends inside the page.
TEST(DashboardTraffic, OnThePageTheCardShowsAllItsRowsAndLeavesTheRowBelowTheRest) {
  for (const float height : {680.0f, 880.0f}) {
    components::testing::FrameHarness f;
    f.h.viewport = {1200, height};
    f.app.current_page.set("devices");
    std::vector<models::DeviceTrafficDto> list(10);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].device_name = "Meter " + std::to_string(i);
    f.app.device_traffic.set(list);
    f.h.mount(*dashboard_page());
    // The list builds the rows its first layout showed it room for at the next frame.
    for (int frame = 0; frame < 3; ++frame) f.h.frame();
    const auto card = f.bounds_of("traffic-card");
    std::size_t inside = 0;
    for (std::size_t i = 0; f.with_class("traffic-row", i); ++i) {
      const auto row = f.h.tree.element(f.with_class("traffic-row", i).value())->bounds();
      inside += row.y >= card.y && row.y + row.height <= card.y + card.height;
    }
    EXPECT_EQ(inside, list.size()) << height;
    const auto distribution = f.h.tree.element(f.h.find("ScrollView").value())->bounds();
    EXPECT_GT(distribution.y, card.y + card.height) << height;
    EXPECT_LE(distribution.y + distribution.height, height) << height;
  }
}

TEST(DashboardTraffic, AnEmptyListShowsTheDefaultPeriodAndTheEmptyText) {
  components::testing::FrameHarness f;
  f.app.current_page.set("devices");
  f.h.mount(device_traffic_card());
  f.h.frame();
  EXPECT_TRUE(f.shows_text("за 24 ч")) << f.h.dump();
  EXPECT_TRUE(f.shows_text("Нет данных о трафике")) << f.h.dump();
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
