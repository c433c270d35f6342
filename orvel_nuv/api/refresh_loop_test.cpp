#include "orvel_nuv/api/refresh_loop.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "tests/fake_server/testing/request_count.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

struct RefreshFixture : testing::ServerFixture {
  qelt2::async_runtime::ManualClock clock;
  std::vector<std::size_t> device_lists;
  std::vector<std::size_t> reading_lists;
  std::shared_ptr<std::atomic<bool>> running;

  RefreshFixture() { qelt2::async_runtime::record_ui_thread(); }
  ~RefreshFixture() {
    if (running) *running = false;
  }
  void start(std::uint64_t interval_secs = 30) {
    running = refresh_loop(client, interval_secs,
                           {[this](auto list) { device_lists.push_back(list.size()); },
                            [this](auto list) { reading_lists.push_back(list.size()); }},
                           clock);
  }
  std::size_t requests_to(std::string_view path) const { return tests::fake_server::requests_to(server, path); }
};

TEST(RefreshLoop, TheFirstPassComesOneIntervalAfterTheStart) {
  RefreshFixture f;
  f.sign_in();
  f.start();
  f.clock.advance(29s);
  EXPECT_EQ(f.requests_to("/api/devices"), 0u);
  f.clock.advance(1s);
  ASSERT_TRUE(testing::drain_until([&] { return f.reading_lists.size() == 1; }));
  EXPECT_EQ(f.device_lists, std::vector<std::size_t>{50});
  EXPECT_EQ(f.reading_lists, std::vector<std::size_t>{20});
  EXPECT_EQ(f.server.requests().back().query, "limit=20");
  f.clock.advance(30s);
  ASSERT_TRUE(testing::drain_until([&] { return f.reading_lists.size() == 2; }));
}

TEST(RefreshLoop, APassWithoutATokenAsksNothing) {
  RefreshFixture f;
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  f.start();
  f.clock.advance(30s);
  f.sign_in();
  ASSERT_TRUE(testing::drain_until([&] {
    f.clock.advance(30s);
    return !f.reading_lists.empty();
  }));
  // Every device load that was begun reached the server, so none was begun without a token.
  EXPECT_EQ(log.count("API GET /api/devices"), f.requests_to("/api/devices"));
}

TEST(RefreshLoop, AFailedLoadKeepsWhatIsShown) {
  RefreshFixture f;
  f.sign_in();
  f.server.script("GET", "/api/devices", Fault::reply(500, "boom").once());
  f.start();
  f.clock.advance(30s);
  ASSERT_TRUE(testing::drain_until([&] { return f.reading_lists.size() == 1; }));
  EXPECT_TRUE(f.device_lists.empty());
}

}  // namespace
}  // namespace orvel_nuv::api
