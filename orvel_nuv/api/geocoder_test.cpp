/*
 * Checks query encoding and reply reading as plain functions, then the geocoder itself against a
 * fake search service. A manual clock drives the spacing of requests: a lookup that has to wait
 * stays asleep until the test advances the clock. Such lookups therefore run on another thread,
 * and the test waits for the sleeper to appear before moving time on. The number of requests the
 * server saw tells cached answers from real searches.
 */
#include "orvel_nuv/api/geocoder.h"

#include <gtest/gtest.h>

#include <future>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "tests/fake_server/fake_server.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

TEST(Geocoder, TheQueryKeepsUnreservedBytesAndEncodesTheRest) {
  EXPECT_EQ(encode_geocode_query("ул. Абая 10"), "%D1%83%D0%BB.+%D0%90%D0%B1%D0%B0%D1%8F+10");
  EXPECT_EQ(encode_geocode_query("a-b_c~d,e&f"), "a-b_c~d%2Ce%26f");
}

TEST(Geocoder, OnlyTextCoordinatesOnTheGlobeAreTaken) {
  // The first hit wins when there are several. Numbers in place of strings, a hit that is not an
  // object, a reply that is not an array, and values off the globe (91 > 90, 180.5 > 180) all give
  // no point.
  const struct {
    const char* body;
    std::optional<GeoPoint> point;
  } cases[] = {
      {R"([{"lat":"43.25","lon":"76.95"}])", GeoPoint{43.25, 76.95}},
      {R"([{"lat":"43.25","lon":"76.95"},{"lat":"1","lon":"2"}])", GeoPoint{43.25, 76.95}},
      {"[]", std::nullopt},
      {R"([{"lat":43.25,"lon":"76.95"}])", std::nullopt},
      {R"([["43.25","76.95"]])", std::nullopt},
      {R"({"lat":"43.25","lon":"76.95"})", std::nullopt},
      {R"([{"lat":"91","lon":"76.95"}])", std::nullopt},
      {R"([{"lat":"43.25","lon":"-180.5"}])", std::nullopt},
      {R"([{"lat":"NaN","lon":"76.95"}])", std::nullopt},
      {R"([{"lat":"inf","lon":"76.95"}])", std::nullopt},
      {R"([{"lat":"abc","lon":"76.95"}])", std::nullopt},
      {"<html>503</html>", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_geocode_reply(c.body), c.point) << c.body;
}

struct GeocoderFixture {
  tests::fake_server::FakeServer server;
  qelt2::async_runtime::ManualClock clock;
  std::shared_ptr<Geocoder> geocoder;

  GeocoderFixture() {
    // The server has to be running before its base URL is handed to the geocoder.
    EXPECT_TRUE(server.start());
    geocoder = std::make_shared<Geocoder>(server.base_url(), clock);
    // This reply stays in force for the whole test; those scripted with once() are used up first.
    server.script("GET", "/search", Fault::reply(200, R"([{"lat":"43.25","lon":"76.95"}])"));
  }
  std::size_t searches() const { return server.requests().size(); }
};

TEST(Geocoder, TheLookupNamesItselfAndIsAskedOncePerQuery) {
  GeocoderFixture f;
  EXPECT_EQ(f.geocoder->geocode("Алматы, ул. Абая 10"), (GeoPoint{43.25, 76.95}));
  const auto sent = f.server.requests().back();
  EXPECT_EQ(sent.path, "/search");
  EXPECT_EQ(sent.query, "q=" + encode_geocode_query("Алматы, ул. Абая 10") + "&format=json&limit=1");
  EXPECT_EQ(sent.header("User-Agent"), "OrvelNuv/0.1");
  EXPECT_EQ(sent.header("Authorization"), "");

  // The clock has not moved, so a second request would have had to sleep; the cached answer
  // returns at once.
  EXPECT_EQ(f.geocoder->geocode("Алматы, ул. Абая 10"), (GeoPoint{43.25, 76.95}));
  EXPECT_EQ(f.searches(), 1u);
}

TEST(Geocoder, ASecondSearchWaitsASecondAfterTheFirst) {
  GeocoderFixture f;
  ASSERT_TRUE(f.geocoder->geocode("first"));
  // Run on its own thread, because the lookup blocks until this thread advances the clock.
  auto second = std::async(std::launch::async, [&] { return f.geocoder->geocode("second"); });
  // Advancing before the lookup sleeps would let its second pass unnoticed, and the check that
  // nothing was sent early would prove nothing.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  EXPECT_EQ(f.searches(), 1u);
  f.clock.advance(1s);
  EXPECT_TRUE(second.get());
  EXPECT_EQ(f.searches(), 2u);
}

TEST(Geocoder, TheTaskHandsThePointOrNoneToTheUiThread) {
  qelt2::async_runtime::record_ui_thread();
  GeocoderFixture f;
  f.server.script("GET", "/search", Fault::reply(200, "[]").once());
  std::vector<GeocodeResult> points;
  geocode_address_task(f.geocoder, "nowhere", [&](auto point) { points.push_back(point); });
  ASSERT_TRUE(testing::drain_until([&] { return points.size() == 1; }));
  // The first outcome has arrived, so its request time is already set; after this step the next
  // lookup is due and does not sleep.
  f.clock.advance(1s);
  geocode_address_task(f.geocoder, "Алматы", [&](auto point) { points.push_back(point); });
  ASSERT_TRUE(testing::drain_until([&] { return points.size() == 2; }));
  EXPECT_EQ(points, (std::vector<GeocodeResult>{std::nullopt, GeoPoint{43.25, 76.95}}));
}

TEST(Geocoder, AFailingServiceIsAFailureNotAMissAndIsAskedAgain) {
  GeocoderFixture f;
  f.server.script("GET", "/search", Fault::reply(503, "<html>503</html>").once());
  const GeocodeResult refused = f.geocoder->geocode("Алматы");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the service answered 503");
  // A failed request also starts the one-second pause, so without this the next lookup would block
  // the test thread.
  f.clock.advance(1s);
  EXPECT_EQ(f.geocoder->geocode("Алматы"), (GeoPoint{43.25, 76.95}));
  EXPECT_EQ(f.searches(), 2u);

  // Nothing listens on port 1 of the loopback address.
  Geocoder unreachable("http://127.0.0.1:1", f.clock);
  const GeocodeResult lost = unreachable.geocode("Алматы");
  ASSERT_FALSE(lost);
  EXPECT_FALSE(lost.error().empty());
}

TEST(Geocoder, TheDeviceViewIsToldOnlyOfAFoundPoint) {
  qelt2::async_runtime::record_ui_thread();
  GeocoderFixture f;
  f.server.script("GET", "/search", Fault::reply(200, "[]").once());
  std::vector<GeoPoint> points;
  device_geocode_task(f.geocoder, "nowhere", [&](GeoPoint point) { points.push_back(point); });
  // A miss posts nothing, so the request seen by the server is the only sign that the first lookup
  // ran.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.searches() == 1; }));
  device_geocode_task(f.geocoder, "Алматы, Абая, 10", [&](GeoPoint point) { points.push_back(point); });
  // The second lookup can sleep only after the first has finished its exchange and released the
  // request lock.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(1s);
  ASSERT_TRUE(testing::drain_until([&] { return !points.empty(); }));
  // Two searches but one point: the miss never reached the callback.
  EXPECT_EQ(points, (std::vector<GeoPoint>{{43.25, 76.95}}));
  EXPECT_EQ(f.searches(), 2u);
}

}  // namespace
}  // namespace orvel_nuv::api
