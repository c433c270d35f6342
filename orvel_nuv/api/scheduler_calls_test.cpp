#include "orvel_nuv/api/scheduler_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/json/document.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

json::DateTime at(const char* text) { return *json::parse_rfc3339_strict(text); }

TEST(SchedulerCalls, TheJournalBeforeIsUtcWithItsOffsetAndFormEncoded) {
  EXPECT_EQ(scheduler_journal_path(50, std::nullopt), "/api/scheduler/journal?limit=50");
  EXPECT_EQ(scheduler_journal_path(50, at("2026-03-05T10:15:00Z")),
            "/api/scheduler/journal?limit=50&before=2026-03-05T10%3A15%3A00%2B00%3A00");
  EXPECT_EQ(scheduler_journal_path(50, at("2026-03-05T10:15:00.120Z")),
            "/api/scheduler/journal?limit=50&before=2026-03-05T10%3A15%3A00.120%2B00%3A00");
}

TEST(SchedulerCalls, CommandsGoToTheirPaths) {
  testing::ServerFixture f;
  f.sign_in();
  const auto journal = get_scheduler_journal(f.client, 50, at("2026-03-05T10:15:00Z"));
  ASSERT_TRUE(journal) << journal.error().to_string();
  EXPECT_EQ(f.server.requests().back().query_value("before"), "2026-03-05T10:15:00+00:00");
  ASSERT_TRUE(scheduler_control(f.client, "pause"));
  EXPECT_EQ(f.server.requests().back().body, R"({"action":"pause"})");
  const auto config = get_scheduler_config(f.client);
  ASSERT_TRUE(config) << config.error().to_string();
  ASSERT_TRUE(update_scheduler_config(f.client, *config));
  EXPECT_EQ(f.server.requests().back().body, config->serialize());
}

TEST(SchedulerPollLoop, LoadsEveryThreeSecondsSkippingATickWhileALoadRuns) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  qelt2::async_runtime::ManualClock clock;
  auto open = std::make_shared<std::atomic<bool>>(true);
  int states = 0;
  const auto loads = [&] {
    std::size_t n = 0;
    for (const auto& r : f.server.requests()) n += r.path == "/api/scheduler/status";
    return n;
  };
  start_scheduler_poll_loop(open, clock, f.client, [&](models::SchedulerState) { ++states; });
  EXPECT_EQ(loads(), 0u);
  clock.advance(3s);
  ASSERT_TRUE(testing::drain_until([&] { return states == 1; }));

  f.server.script("GET", "/api/scheduler/status", Fault::no_answer().once());
  clock.advance(3s);
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return loads() == 2; }));
  clock.advance(3s);
  EXPECT_EQ(loads(), 2u);
  *open = false;
  clock.advance(3s);
  EXPECT_EQ(clock.pending(), 0u);
  f.server.stop();
}

}  // namespace
}  // namespace orvel_nuv::api
