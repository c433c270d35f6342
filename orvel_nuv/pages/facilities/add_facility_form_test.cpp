/*
 * Runs the add-facility form's handlers against a loopback server: the query text, lookups,
 * closing and creation. Apart from the query test, a test builds a Form, sets its signals as
 * typing would, calls a handler and reads the signals back untracked. What a handler does before
 * it returns is checked straight away; what the server's answer changes is checked after
 * drain_until. A scripted reply has to be in place before the call that it is to answer.
 */
#include "orvel_nuv/pages/facilities/add_facility_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::facilities {
namespace {

using api::testing::drain_until;
using tests::fake_server::Fault;
using tests::fake_server::RecordedRequest;

// A form, the window's context and a signed-in client of one loopback server, which also
// answers the address searches.
struct Form {
  // Declared before app, since members are built in declaration order and make_ctx reads the
  // server's address from f.
  api::testing::ServerFixture f;
  context::AppCtx app;
  AddFacilityForm form = make_add_facility_form();

  Form() : app(make_ctx(f)) {
    // Comes before any handler runs, because the form's lookup counter may be touched on the UI
    // thread only.
    qelt2::async_runtime::record_ui_thread();
    f.sign_in();
    const auto devices = api::get_devices(f.client);
    // ASSERT_TRUE cannot be used in a constructor, so a failed load is only recorded and the
    // device list falls back to an empty one.
    EXPECT_TRUE(devices);
    app.devices.set(std::make_shared<const std::vector<models::Device>>(devices.value_or(std::vector<models::Device>{})));
    // An empty list rather than a null pointer, because facility_count dereferences it.
    app.facilities.set(std::make_shared<const std::vector<models::Facility>>());
    // The window starts open, so that a test can tell whether a handler closed it.
    app.show_add_facility.set(true);
  }

  // Static because it runs in the initialiser list, before app exists. The geocoder is pointed at
  // the same server, which is why lookups show up among its requests.
  static context::AppCtx make_ctx(api::testing::ServerFixture& f) {
    context::MapServices services;
    services.geocoder_url = f.server.base_url();
    return context::testing::test_app_ctx({}, services);
  }

  std::size_t facility_count() const { return app.facilities.get_untracked()->size(); }
  // The index is into the current list and is not checked; after a reorder the same index may give
  // another device.
  const models::Device& device(std::size_t i) const { return (*app.devices.get_untracked())[i]; }
  // Counts the address searches that have reached the server so far, each comparison adding 0 or
  // 1.
  std::size_t searches() const {
    std::size_t n = 0;
    for (const RecordedRequest& r : f.server.requests()) n += r.path == "/search";
    return n;
  }
};

TEST(AddFacilityForm, TheQueryIsCityAndAddressOrTheOneThatIsThere) {
  const struct {
    std::string city, address, query;
  } cases[] = {{"Алматы", "ул. Абая, 10", "Алматы, ул. Абая, 10"},
               {"", "ул. Абая, 10", "ул. Абая, 10"},
               {"Алматы", "", "Алматы"},
               {"", "", ""}};
  for (const auto& c : cases) EXPECT_EQ(geocode_query(c.city, c.address), c.query) << c.city << "|" << c.address;
}

TEST(AddFacilityForm, ALookupSetsTheCoordinatesAndAMissKeepsThem) {
  Form t;
  // City and address are still empty, so neither a request nor a status may come of this call.
  on_geocode(t.form, t.app.geocoder);
  EXPECT_EQ(t.searches(), 0u);
  EXPECT_EQ(t.form.geocode_status.get_untracked(), "");

  t.form.city.set("Алматы");
  t.form.address.set("ул. Абая, 10");
  on_geocode(t.form, t.app.geocoder);
  // The status is set before on_geocode returns, so it can be read without draining.
  EXPECT_EQ(t.form.geocode_status.get_untracked(), GEOCODE_SEARCHING);
  ASSERT_TRUE(drain_until([&] { return t.form.lat.get_untracked().has_value(); }));
  EXPECT_DOUBLE_EQ(*t.form.lat.get_untracked(), 43.2389);
  EXPECT_DOUBLE_EQ(*t.form.lng.get_untracked(), 76.8897);
  EXPECT_EQ(t.form.geocode_status.get_untracked(), "");

  // This second lookup finds nothing, and the latitude of the first one has to survive it.
  t.form.address.set("nowhere");
  on_geocode(t.form, t.app.geocoder);
  ASSERT_TRUE(drain_until([&] { return t.form.geocode_status.get_untracked() == GEOCODE_NOT_FOUND; }));
  EXPECT_DOUBLE_EQ(*t.form.lat.get_untracked(), 43.2389);
}

TEST(AddFacilityForm, AFailingServiceSaysSoAndKeepsTheCoordinates) {
  Form t;
  // Differs from the 43.2389 that a found address gives, so an overwritten latitude would show.
  t.form.lat.set(43.5);
  // A 500 reply has to end as "failed", kept apart from the "not_found" of a search that was
  // answered.
  t.f.server.script("GET", "/search", Fault::reply(500, "{}").once());
  t.form.address.set("ул. Абая, 10");
  on_geocode(t.form, t.app.geocoder);
  ASSERT_TRUE(drain_until([&] { return t.form.geocode_status.get_untracked() == GEOCODE_FAILED; }));
  EXPECT_DOUBLE_EQ(*t.form.lat.get_untracked(), 43.5);
}

TEST(AddFacilityForm, AnAnswerAfterTheWindowClosedIsDropped) {
  Form t;
  // The delay holds the answer back long enough for the window to be closed while the lookup is
  // under way.
  t.f.server.script("GET", "/search", Fault::delayed(std::chrono::milliseconds(300)).once());
  t.form.address.set("ул. Абая, 10");
  on_geocode(t.form, t.app.geocoder);
  // Without this wait the window could close before the search was sent, and no late answer would
  // be tested.
  ASSERT_TRUE(t.f.server.wait_for_request([](const RecordedRequest& r) { return r.path == "/search"; }));
  close_add_facility(t.form, t.app.show_add_facility);
  EXPECT_FALSE(t.app.show_add_facility.get_untracked());
  EXPECT_EQ(t.form.geocode_status.get_untracked(), "");
  // Searches go out one at a time: this one's answer comes after the forgotten one.
  bool later_done = false;
  // This search bypasses the form and so cannot change its signals. Its end shows that the earlier
  // answer has had its turn; only then does a missing latitude prove that the answer was dropped.
  api::geocode_address_task(t.app.geocoder, "elsewhere", [&](api::GeocodeResult) { later_done = true; });
  ASSERT_TRUE(drain_until([&] { return later_done; }));
  EXPECT_FALSE(t.form.lat.get_untracked().has_value());
  EXPECT_EQ(t.form.geocode_status.get_untracked(), "");
  EXPECT_EQ(t.form.address.get_untracked(), "ул. Абая, 10");
}

TEST(AddFacilityForm, CreatingAddsAtOnceSendsTheRecordAndTakesTheServersCopy) {
  Form t;
  // Given an id and a name of its own, so that the server's record can be told from the one added
  // locally.
  models::Facility stored;
  stored.id = *json::Uuid::parse("11111111-2222-4333-8444-555555555555");
  stored.name = "Склад №2 (сервер)";
  t.f.server.script("POST", "/api/facilities", Fault::reply(201, stored.serialize()).once());
  on_create_facility(t.form, t.app, t.f.client);
  EXPECT_EQ(t.facility_count(), 0u) << "no name, no facility";
  EXPECT_TRUE(t.app.show_add_facility.get_untracked());

  t.form.name.set("Склад №2");
  t.form.city.set("Алматы");
  t.form.lat.set(43.5);
  t.form.lng.set(76.5);
  const json::Uuid chosen = t.device(1).id;
  // The second id belongs to no device in the list; the created facility is expected to leave it
  // out.
  t.form.linked_devices.set({chosen, *json::Uuid::parse("00000000-0000-4000-8000-000000000001")});
  // The device list changes order while the window is open: the choice follows the device.
  std::vector<models::Device> reordered = *t.app.devices.get_untracked();
  std::ranges::reverse(reordered);
  t.app.devices.set(std::make_shared<const std::vector<models::Device>>(std::move(reordered)));
  on_create_facility(t.form, t.app, t.f.client);
  // The first call has emptied the name, so this one adds nothing: a double click makes one
  // facility.
  on_create_facility(t.form, t.app, t.f.client);
  ASSERT_EQ(t.facility_count(), 1u);
  // A copy, because the server's record replaces this entry in the list later and the test still
  // compares against the local one.
  const models::Facility added = t.app.facilities.get_untracked()->front();
  EXPECT_EQ(added.name, "Склад №2");
  EXPECT_EQ(added.address, "");
  EXPECT_TRUE(added.enabled);
  EXPECT_EQ(added.linked_device_ids, std::vector<json::Uuid>{chosen});
  EXPECT_FALSE(t.app.show_add_facility.get_untracked());
  EXPECT_EQ(t.form.name.get_untracked(), "");
  EXPECT_FALSE(t.form.lat.get_untracked().has_value());
  EXPECT_TRUE(t.form.linked_devices.get_untracked().empty());

  const auto post = t.f.server.wait_for_request([](const RecordedRequest& r) { return r.path == "/api/facilities"; });
  ASSERT_TRUE(post);
  EXPECT_EQ(post->path, "/api/facilities");
  EXPECT_EQ(post->body, added.serialize());
  // The entry changes once the answer is applied. The count of 1 after it shows that the record
  // took the entry's place and was not appended.
  ASSERT_TRUE(drain_until([&] { return t.app.facilities.get_untracked()->front() != added; }));
  EXPECT_EQ(t.facility_count(), 1u);
  EXPECT_EQ(t.app.facilities.get_untracked()->front(), stored);
  EXPECT_FALSE(t.app.notice.get_untracked().has_value());
}

TEST(AddFacilityForm, ARefusedFacilityLeavesTheListAndTheUserIsTold) {
  Form t;
  t.f.server.script("POST", "/api/facilities", Fault::reply(403, R"({"error":"forbidden"})").once());
  t.form.name.set("Котельная");
  on_create_facility(t.form, t.app, t.f.client);
  // The facility is in the list before the refusal arrives; by the time the notice is seen it must
  // be gone again.
  EXPECT_EQ(t.facility_count(), 1u);
  ASSERT_TRUE(drain_until([&] { return t.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(t.facility_count(), 0u);
  // The notice carries a translation key, not a finished text.
  EXPECT_EQ(t.app.notice.get_untracked()->text_key, "facilities.create_failed");
}

}  // namespace
}  // namespace orvel_nuv::pages::facilities
