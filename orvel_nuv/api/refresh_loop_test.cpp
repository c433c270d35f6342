#include "orvel_nuv/api/refresh_loop.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "tests/fake_server/testing/request_count.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

struct RefreshFixture : testing::ServerFixture {
  qelt2::async_runtime::ManualClock clock;
  // Shared with the handlers, which a pass still under way may run after the test.
  struct Seen {
    std::vector<std::size_t> devices, readings;
    std::vector<std::optional<std::string>> outcomes;
  };
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  std::vector<std::size_t>& device_lists = seen->devices;
  std::vector<std::size_t>& reading_lists = seen->readings;
  std::vector<std::optional<std::string>>& outcomes = seen->outcomes;
  std::shared_ptr<std::atomic<bool>> running;

  RefreshFixture() { qelt2::async_runtime::record_ui_thread(); }
  ~RefreshFixture() {
    if (running) *running = false;
  }
  void start(std::uint64_t interval_secs = 30) {
    running = refresh_loop(client, interval_secs,
                           {[seen = seen](auto list) { seen->devices.push_back(list.size()); },
                            [seen = seen](auto list) { seen->readings.push_back(list.size()); },
                            [seen = seen](auto error) { seen->outcomes.push_back(std::move(error)); }},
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
  ASSERT_TRUE(testing::drain_until([&] { return f.outcomes.size() == 1; }));
  EXPECT_EQ(f.outcomes.front(), std::nullopt);
  EXPECT_EQ(f.server.requests().back().query, "limit=20");
  f.clock.advance(30s);
  ASSERT_TRUE(testing::drain_until([&] { return f.reading_lists.size() == 2; }));
}

TEST(RefreshLoop, PassesWithoutATokenPostNothingAndTheLoopGoesOn) {
  RefreshFixture f;
  f.start();
  f.clock.advance(30s);
  f.clock.advance(30s);
  f.sign_in();
  ASSERT_TRUE(testing::drain_until([&] {
    f.clock.advance(30s);
    return !f.reading_lists.empty();
  }));
  for (const auto& r : f.server.requests()) {
    if (r.path == "/api/auth/login") continue;
    EXPECT_NE(r.header("Authorization"), "") << r.path;
  }
}

TEST(RefreshLoop, AFailedLoadKeepsWhatIsShownAndIsReportedAfterThePass) {
  RefreshFixture f;
  f.sign_in();
  f.server.script("GET", "/api/devices", Fault::reply(500, "boom").once());
  f.start();
  f.clock.advance(30s);
  ASSERT_TRUE(testing::drain_until([&] { return f.outcomes.size() == 1; }));
  EXPECT_TRUE(f.device_lists.empty());
  EXPECT_EQ(f.reading_lists.size(), 1u);
  EXPECT_EQ(f.outcomes.front(), "Server 500: boom");
  ASSERT_TRUE(testing::drain_until([&] {
    f.clock.advance(30s);
    return f.outcomes.size() >= 2;
  }));
  EXPECT_EQ(f.outcomes[1], std::nullopt);
  ASSERT_FALSE(f.device_lists.empty());
  EXPECT_EQ(f.device_lists.front(), 50u);
}

}  // namespace
}  // namespace orvel_nuv::api
