/*
 * Drives the whole pane through a frame harness and checks what it draws, rather than calling the
 * list models. The fixture mounts the pane without data under a pinned clock; its tests then set
 * signals or press tabs and step two frames before looking. A listener on signal writes checks
 * that building lists does not ask for further frames. The layout test mounts its own pane at a
 * fixed height.
 */
#include "orvel_nuv/pages/dashboard/event_tabs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/dashboard/testing/dashboard_fixtures.h"
#include "qelt2/signal/change_listener.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/navigation/tab.h"
#include "qelt2/widgets/scroll/virtual_flex.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::dashboard {
namespace {

using Kind = models::PollStatus::Kind;
using i18n::Language;

using testing::device;
using testing::NOW;
using testing::reading_of;

models::Device device_of(int n, std::string name) {
  models::Device d;
  d.id = device(n);
  d.name = std::move(name);
  return d;
}

struct DashboardTabs : ::testing::Test {
  DashboardTabs() {
    f.app.language.set(Language::En);
    f.h.mount(qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(event_tabs_pane()))
                  .class_("content-card events-tabs-pane"));
    settle();
  }
  void choose(std::size_t tab) {
    // Tabs are found by their order in the strip, which matches the index each one writes.
    auto& element = f.h.element<qelt2::widgets::navigation::TabElement>("Tab", tab);
    const auto b = element.bounds();
    // Press and release go to the tab's centre, so the choice travels through real input handling
    // and not through the signal directly.
    f.h.press(b.x + b.width / 2, b.y + b.height / 2);
    f.h.release(b.x + b.width / 2, b.y + b.height / 2);
    settle();
  }
  // A new list builds its rows for its real size on the frame after it is mounted.
  void settle() {
    f.h.frame();
    f.h.frame();
  }
  // Declared before the harness, so the clock is pinned before anything is mounted and released
  // only after the harness is gone.
  testing::WallClockAtNow now;
  components::testing::FrameHarness f;
};

TEST_F(DashboardTabs, BadgesAndListsFollowTheDataAndTheChosenTab) {
  EXPECT_TRUE(f.shows_text("No recent events"));
  f.app.devices.set(std::make_shared<const std::vector<models::Device>>(
      std::vector<models::Device>{device_of(1, "Heat meter"), device_of(2, "Water meter"), device_of(3, "Silent")}));
  // Three faults of device 2 count once; device 9 is not listed.
  f.app.recent_readings.set({reading_of(1, 30), reading_of(2, 40, Kind::Timeout), reading_of(2, 50, Kind::Timeout),
                             reading_of(2, 60, Kind::Timeout), reading_of(9, 70)});
  settle();
  // Badges are sought with their quotes, since a bare digit would also match coordinates in the
  // dump.
  const std::string dump = f.h.dump();
  // Recent 5, unread 2 (devices 2 and 3), faults 1.
  for (const char* badge : {"\"5\"", "\"2\"", "\"1\""}) EXPECT_NE(dump.find(badge), std::string::npos) << badge;
  EXPECT_TRUE(f.shows_text("Heat meter"));
  // Device 1's reading is 30 s old and the clock stands at 08:00:00.
  EXPECT_TRUE(f.shows_text("07:59:30"));

  // Device 1 was read 30 s ago and must be absent here, while device 3 has no reading at all.
  choose(1);
  EXPECT_TRUE(f.shows_text("Silent"));
  EXPECT_TRUE(f.shows_text("Never read"));
  EXPECT_FALSE(f.shows_text("Heat meter"));

  choose(2);
  EXPECT_TRUE(f.shows_text("Water meter"));
  EXPECT_TRUE(f.shows_text(i18n::translate("status.timeout", Language::En)));

  // The readings stay while their devices go, so the fault list can no longer name the device.
  f.app.devices.set(std::make_shared<const std::vector<models::Device>>());
  settle();
  EXPECT_FALSE(f.shows_text("Water meter"));
  choose(1);
  EXPECT_TRUE(f.shows_text("No unread devices"));
}

// Every signal write: each asks the window for one more frame.
struct CountedWrites : qelt2::signal::ChangeListener {
  int writes = 0;
  void on_change() override { ++writes; }
};

TEST_F(DashboardTabs, BuildingATabsListWritesNoSignal) {
  f.app.devices.set(
      std::make_shared<const std::vector<models::Device>>(std::vector<models::Device>{device_of(1, "Heat meter")}));
  // One failed reading gives each of the three tabs a row: it is recent, it is a fault, and it
  // leaves the device unread.
  f.app.recent_readings.set({reading_of(1, 30, Kind::Timeout)});
  auto counted = std::make_shared<CountedWrites>();
  // Installed after the data is set, so those writes are not counted.
  qelt2::signal::set_change_listener(counted);
  settle();
  EXPECT_EQ(counted->writes, 0);
  // The choice of a tab is the only write.
  for (std::size_t tab : {1, 2, 0}) {
    counted->writes = 0;
    choose(tab);
    EXPECT_EQ(counted->writes, 1) << tab;
  }
  // The listener is registered outside the fixture and would otherwise go on counting in later
  // tests.
  qelt2::signal::clear_change_listeners();
}

TEST(DashboardTabsLayout, TheListKeepsToThePaneAndScrollsTheRowsPastIt) {
  components::testing::FrameHarness f;
  std::vector<models::Reading> readings;
  std::vector<models::Device> devices;
  // Nine rows need 9 × 56 + 8 × 6 = 552, more than the pane's 300, so the list has to scroll.
  for (int i = 0; i < 9; ++i) {
    devices.push_back(device_of(i, "D"));
    readings.push_back(reading_of(i, i));
  }
  f.app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  f.app.recent_readings.set(readings);
  auto pane = qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(event_tabs_pane()))
                  .class_("content-card events-tabs-pane")
                  .style("height", qelt2::zss::StyleValue::Length{300});
  f.h.mount(qelt2::widgets::containers::Column().child(std::move(pane)));
  f.h.frame();
  f.h.frame();
  const auto list = f.h.element<qelt2::widgets::scroll::VirtualFlexElement>("VirtualFlex").bounds();
  // A list as tall as its rows would end well below the pane's lower edge.
  EXPECT_NEAR(list.y + list.height, 300, 0.5);
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
