/*
 * Tests the ping loop against a fake server on a manual clock, so that intervals pass only when a
 * test advances it. The answers are collected on the UI thread by draining its queue, while the
 * requests are counted at the server.
 */
#include "orvel_nuv/api/status_ping.h"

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

struct PingFixture : testing::ServerFixture {
  qelt2::async_runtime::ManualClock clock;
  std::vector<bool> answers;
  std::shared_ptr<std::atomic<bool>> running;

  PingFixture() { qelt2::async_runtime::record_ui_thread(); }
  // Clearing the flag ends the loop; its handler points into this fixture.
  ~PingFixture() {
    if (running) *running = false;
  }
  void start(std::uint64_t interval_secs) {
    running = ping_loop(client, interval_secs, [this](bool online) { answers.push_back(online); }, clock);
  }
  std::size_t pings() const { return tests::fake_server::requests_to(server, "/api/status"); }
};

TEST(StatusPing, PingsAtOnceWithoutATokenThenAfterEachInterval) {
  PingFixture f;
  f.sign_in();
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  f.start(60);
  ASSERT_TRUE(testing::drain_until([&] { return f.answers.size() == 1; }));
  EXPECT_EQ(f.answers, std::vector<bool>{true});
  // The fixture is signed in, so the empty header shows that the ping leaves the token out.
  EXPECT_EQ(f.server.requests().back().header("Authorization"), "");
  EXPECT_EQ(log.count("Ping: сервер доступен"), 1u);
  // 59 seconds bring no second ping; one more completes the 60.
  f.clock.advance(59s);
  EXPECT_EQ(f.pings(), 1u);
  f.clock.advance(1s);
  ASSERT_TRUE(testing::drain_until([&] { return f.answers.size() == 2; }));
}

TEST(StatusPing, AnyOtherStatusIsOfflineWithItsReasonPhrase) {
  struct Case {
    unsigned status;
    const char* logged;
  };
  // 204 is a success status and still offline; 599 has no standard phrase and gets the
  // placeholder.
  const Case cases[] = {
      {401, "Ping: неожиданный статус 401 Unauthorized"},
      {503, "Ping: неожиданный статус 503 Service Unavailable"},
      {204, "Ping: неожиданный статус 204 No Content"},
      {599, "Ping: неожиданный статус 599 <unknown status code>"},
  };
  for (const auto& c : cases) {
    PingFixture f;
    f.server.script("GET", "/api/status", Fault::reply(c.status, ""));
    qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
    f.start(60);
    ASSERT_TRUE(testing::drain_until([&] { return f.answers.size() == 1; }));
    EXPECT_EQ(f.answers, std::vector<bool>{false}) << c.status;
    EXPECT_EQ(log.count(c.logged), 1u) << c.status;
  }
}

TEST(StatusPing, NoServerIsOffline) {
  PingFixture f;
  f.client.set_base_url("http://127.0.0.1:1");
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  f.start(60);
  ASSERT_TRUE(testing::drain_until([&] { return f.answers.size() == 1; }));
  EXPECT_EQ(f.answers, std::vector<bool>{false});
  const auto messages = log.messages();
  // The network error's own text varies, so only the words around it are checked.
  EXPECT_TRUE(std::ranges::any_of(messages, [](const std::string& m) {
    return m.starts_with("Ping: сервер недоступен (") && m.ends_with(")");
  }));
}

TEST(StatusPing, AZeroIntervalWaitsOneSecond) {
  PingFixture f;
  f.start(0);
  ASSERT_TRUE(testing::drain_until([&] { return f.answers.size() == 1; }));
  // 999 ms are one short of the one-second minimum that replaces the zero.
  f.clock.advance(999ms);
  EXPECT_EQ(f.pings(), 1u);
  f.clock.advance(1ms);
  ASSERT_TRUE(testing::drain_until([&] { return f.answers.size() == 2; }));
}

TEST(StatusPing, APingDueWhileThePreviousWaitsIsSkipped) {
  PingFixture f;
  // The first ping stays unanswered and holds its place while the clock moves on.
  f.server.script("GET", "/api/status", Fault::no_answer().once());
  f.start(1);
  // The clock may move only once the ping is under way, or there would be no waiting ping to skip
  // for.
  ASSERT_TRUE(f.server.wait_for_request([](const auto& r) { return r.path == "/api/status"; }));
  f.clock.advance(1s);
  f.clock.advance(1s);
  EXPECT_EQ(f.pings(), 1u);
  // Two periods have passed, yet one timer is pending: skipped pings do not pile up, and the next
  // one is still planned.
  EXPECT_EQ(f.clock.pending(), 1u);
  *f.running = false;
  f.server.stop();
}

}  // namespace
}  // namespace orvel_nuv::api
