#include "orvel_nuv/pages/dashboard/events_map.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/facility_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/dashboard/map_markers.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/dashboard/testing/dashboard_fixtures.h"
#include "qelt2/testing/wait_until.h"

namespace orvel_nuv::pages::dashboard {
namespace {

using testing::device;

// The device as the one device, placed by a facility.
void place_alone(components::testing::FrameHarness& f, const models::Device& d) {
  f.app.devices.set(models::share_list(std::vector<models::Device>{d}));
  models::Facility place;
  place.lat = 43.2;
  place.lng = 76.9;
  place.linked_device_ids = {d.id};
  f.app.facilities.set(models::share_list(std::vector<models::Facility>{place}));
}

TEST(DashboardEventsMap, APushedReadingOfAPlacedDeviceFlashesAtItsPlaceInItsResourceColour) {
  components::testing::FrameHarness f;
  models::Device d;
  d.id = device(1);
  d.name = "Heat";
  d.resource_type = models::ResourceType::Heating;
  place_alone(f, d);
  f.h.mount(dashboard_events_area());
  f.h.frame();
  // The map opens on the one placed device: the centre of its 804 × 800 box right of the tabs.
  const std::string marker = "rect 870,392 16x16 #ef6c00ff";
  EXPECT_EQ(f.h.dump().find(marker), std::string::npos);

  models::Reading r;
  r.device_id = device(1);
  r.timestamp = json::now();
  f.app.recent_readings.set({r});
  // It grows and fades in from the moment it arrives.
  EXPECT_TRUE(qelt2::testing::wait_until([&] {
    f.h.tree.tick_animations(std::chrono::milliseconds(16));
    f.h.frame();
    return f.h.dump().find(marker) != std::string::npos;
  }));
}

// A reading stamped ahead of the clock is 0 s old at every rebuild of the map: once grown in, its
// marker stays still when the map is rebuilt for another reading.
TEST(DashboardEventsMap, ARebuiltMapAsksForNoFrameOnceItsMarkersHaveGrownIn) {
  components::testing::FrameHarness f;
  models::Device d;
  d.id = device(1);
  place_alone(f, d);
  f.h.mount(dashboard_events_area());
  models::Reading ahead;
  ahead.device_id = device(1);
  ahead.timestamp = json::now();
  ahead.timestamp.seconds += std::chrono::hours(1);
  f.app.recent_readings.set({ahead});
  // Between two visible steps of the grow-in the map asks for no frame but waits for a wake: the
  // grow-in has ended only when the map is no longer ticked at all.
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    f.h.frame();
    return !f.h.tree.tick_animations(std::chrono::milliseconds(16)) && f.h.tree.animating().empty();
  })) << "the grow-in ends";
  models::Reading unplaced = ahead;
  unplaced.device_id = device(2);
  f.app.recent_readings.set({unplaced, ahead});
  f.h.frame();
  EXPECT_FALSE(f.h.tree.tick_animations(std::chrono::milliseconds(16)));
}

// The event markers (16 × 16) drawn inside the map, by their place.
std::set<std::pair<float, float>> markers_in(const std::string& dump, const qelt2::widget::Element::Rect& map) {
  std::set<std::pair<float, float>> found;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    float x = 0, y = 0;
    char colour[16] = {};
    if (std::sscanf(line.c_str(), " rect %f,%f 16x16 %15s", &x, &y, colour) != 3) continue;
    if (x >= map.x && y >= map.y && x + 16 <= map.x + map.width && y + 16 <= map.y + map.height) found.insert({x, y});
  }
  return found;
}

// As in the program, the dashboard is up before the facilities arrive: the map then goes to the
// placed devices, and the demo's lie close enough together to be seen at once.
TEST(DashboardEventsMap, TheDemoDataShowsAnEventAtEveryPlacedFacilityOnceTheFacilitiesArrive) {
  api::testing::ServerFixture server;
  server.sign_in();
  const auto devices = api::get_devices(server.client);
  const auto facilities = api::get_facilities(server.client);
  ASSERT_TRUE(devices && facilities);
  components::testing::FrameHarness f;
  f.app.devices.set(models::share_list(*devices));
  f.h.mount(dashboard_events_area());
  f.h.frame();
  f.app.facilities.set(models::share_list(*facilities));
  f.h.frame();
  std::set<std::pair<double, double>> places;
  std::vector<models::Reading> readings;
  for (const auto& [id, at] : device_positions(*facilities)) {
    places.insert(at);
    models::Reading r;
    r.device_id = id;
    r.timestamp = json::now();
    readings.push_back(r);
  }
  ASSERT_GE(places.size(), 3u) << "the demo places its facilities";
  f.app.recent_readings.set(readings);
  const auto map = f.h.tree.element(f.h.find("MapView").value())->bounds();
  EXPECT_TRUE(qelt2::testing::wait_until([&] {
    f.h.tree.tick_animations(std::chrono::milliseconds(16));
    f.h.frame();
    return markers_in(f.h.dump(), map).size() == places.size();
  })) << markers_in(f.h.dump(), map).size() << " of " << places.size() << " places in view";
}

// The map takes the press for panning; the second press of a double click toggles the full size.
TEST(DashboardEventsMap, ADoubleClickOnTheMapTogglesTheFullSizeLayout) {
  components::testing::FrameHarness f;
  f.h.mount(dashboard_events_area());
  f.h.frame();
  for (const bool full : {true, false}) {
    const auto map = f.bounds_of("dashboard-map");
    const float x = map.x + map.width / 2;
    const float y = map.y + map.height * 0.75f;
    f.h.press(x, y);
    f.h.release(x, y);
    f.h.send({qelt2::widget::InputEvent::DoubleClick{qelt2::widget::MouseButtonKind::Left, {x, y}}});
    f.h.release(x, y);
    f.h.frame();
    EXPECT_EQ(f.with_class("dashboard-map-fullscreen").has_value(), full);
  }
}

// The events area beside the distribution card of a 1024, a 1280 and a 1600 px window: the
// field keeps the map's top left corner, and its width where the map has room for it beside the
// full-size button.
TEST(DashboardEventsMap, TheSearchFieldKeepsItsCornerAndWidthBesideTheButtonAndShrinksOnlyOnANarrowMap) {
  const struct {
    float area_width;
    float least_field_width;
  } cases[] = {{636, 60}, {892, 180}, {1212, 400}};
  for (const auto& c : cases) {
    components::testing::FrameHarness f;
    f.h.viewport = {c.area_width, 400};
    f.h.tree.layout_state().viewport_size = f.h.viewport;
    f.h.mount(dashboard_events_area());
    f.h.frame();
    const auto map = f.bounds_of("dashboard-map");
    const auto glass = f.bounds_of("map-search-hint-glass");
    const auto field = f.bounds_of("map-search-field");
    const auto button = f.bounds_of("map-fullscreen-btn");
    EXPECT_EQ(glass.x, map.x + 24) << c.area_width;
    EXPECT_EQ(glass.y, map.y + 24) << c.area_width;
    EXPECT_LE(glass.x + glass.width, button.x) << c.area_width << ": the glass ends left of the button";
    EXPECT_LE(glass.width, 420) << c.area_width;
    EXPECT_GE(field.x, glass.x) << c.area_width;
    EXPECT_LE(field.x + field.width, glass.x + glass.width) << c.area_width << ": the field stays in its glass";
    EXPECT_LE(field.width, 400) << c.area_width;
    EXPECT_GE(field.width, c.least_field_width) << c.area_width;
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
