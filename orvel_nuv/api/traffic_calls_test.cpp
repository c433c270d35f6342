/*
 * Drives the periodic traffic load with a manual clock against a loopback server. Loads are
 * counted from the requests the server recorded, and delivered lists by the handler, which runs
 * when the test drains the UI queue. Each test clears `running` at its end or before its last
 * tick.
 */
#include "orvel_nuv/api/traffic_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

struct TrafficFixture : testing::ServerFixture {
  qelt2::async_runtime::ManualClock clock;
  std::shared_ptr<std::atomic<bool>> running = std::make_shared<std::atomic<bool>>(true);
  int lists = 0;

  TrafficFixture() {
    qelt2::async_runtime::record_ui_thread();
    sign_in();
  }
  // Filtering by path leaves out the login request made by `sign_in`.
  std::size_t loads() const {
    std::size_t n = 0;
    for (const auto& r : server.requests()) n += r.path == "/api/devices/traffic-stats";
    return n;
  }
  void start() {
    start_traffic_refresh(running, clock, client, [this](auto) { ++lists; });
  }
};

TEST(TrafficRefresh, LoadsAtOnceThenEveryThirtySecondsUntilStopped) {
  TrafficFixture f;
  f.start();
  ASSERT_TRUE(testing::drain_until([&] { return f.lists == 1; }));
  EXPECT_EQ(f.server.requests().back().query, "limit=10");
  // After 29 s the second load is not yet due; one more second completes the 30 s period and
  // brings the count to 2.
  f.clock.advance(29s);
  EXPECT_EQ(f.loads(), 1u);
  f.clock.advance(1s);
  ASSERT_TRUE(testing::drain_until([&] { return f.lists == 2; }));

  *f.running = false;
  // This tick finds the flag cleared, so it neither loads nor schedules another.
  f.clock.advance(30s);
  EXPECT_EQ(f.clock.pending(), 0u);
  EXPECT_EQ(f.loads(), 2u);
}

TEST(TrafficRefresh, ATickWhileTheLoadStillRunsIsSkipped) {
  TrafficFixture f;
  f.server.script("GET", "/api/devices/traffic-stats", Fault::no_answer().once());
  qelt2::testing::LogCapture log("orvel_nuv::pages::dashboard::device_traffic");
  f.start();
  // Waiting for the request makes sure that the first load is under way before the clock moves.
  ASSERT_TRUE(f.server.wait_for_request([](const auto& r) { return r.path == "/api/devices/traffic-stats"; }));
  f.clock.advance(30s);
  EXPECT_EQ(f.loads(), 1u);
  // The skipped tick has still scheduled its successor, so loading could resume later.
  EXPECT_EQ(f.clock.pending(), 1u);
  *f.running = false;
  f.server.stop();
}

TEST(TrafficRefresh, AFailedLoadLogsTheDebugFormAndKeepsTheList) {
  TrafficFixture f;
  f.server.script("GET", "/api/devices/traffic-stats", Fault::reply(500, "boom").once());
  qelt2::testing::LogCapture log("orvel_nuv::pages::dashboard::device_traffic");
  f.start();
  ASSERT_TRUE(testing::drain_until([&] { return !log.messages().empty(); }));
  EXPECT_EQ(log.messages().back(), R"(Ошибка загрузки трафика: Server(500, "boom"))");
  EXPECT_EQ(f.lists, 0);
  *f.running = false;
}

}  // namespace
}  // namespace orvel_nuv::api
