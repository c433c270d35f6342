#include "orvel_nuv/api/scheduler_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/json/document.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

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

constexpr std::string_view PANEL_LOG = "orvel_nuv::components::scheduler_panel";

TEST(SchedulerPanelTasks, TheJournalPagesAreReadAsPanelEntriesUntilAnEmptyPageEndsThem) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  std::optional<std::vector<models::SchedulerLogEntry>> first;
  scheduler_journal_task(f.client, [&](auto entries) { first = std::move(entries); });
  ASSERT_TRUE(testing::drain_until([&] { return first.has_value(); }));
  EXPECT_EQ(f.server.requests().back().query, "limit=50");
  ASSERT_EQ(first->size(), 50u);
  const auto fixture = get_scheduler_journal(f.client, 50, std::nullopt);
  ASSERT_TRUE(fixture);
  for (std::size_t i = 0; i < first->size(); ++i) EXPECT_EQ((*first)[i], models::to_log_entry((*fixture)[i]));

  std::vector<std::optional<std::vector<models::SchedulerLogEntry>>> pages;
  const auto more = [&](json::DateTime before) {
    scheduler_journal_more_task(f.client, before, [&](auto page) { pages.push_back(std::move(page)); });
    const std::size_t want = pages.size() + 1;
    EXPECT_TRUE(testing::drain_until([&] { return pages.size() == want; }));
  };
  more(first->back().timestamp);
  ASSERT_TRUE(pages.back() && !pages.back()->empty());
  EXPECT_LT(pages.back()->front().timestamp, first->back().timestamp);
  EXPECT_EQ(f.server.requests().back().query_value("before"), json::format_rfc3339(first->back().timestamp).substr(0, 19) + "+00:00");
  more(at("2000-01-01T00:00:00Z"));
  ASSERT_TRUE(pages.back());
  EXPECT_TRUE(pages.back()->empty());

  qelt2::testing::LogCapture log(PANEL_LOG);
  f.server.script("GET", "/api/scheduler/journal", Fault::reply(500, "down").once());
  more(at("2026-03-05T10:15:00Z"));
  EXPECT_FALSE(pages.back());
  EXPECT_EQ(log.count(R"(Ошибка подгрузки журнала: Server(500, "down"))"), 1u) << ::testing::PrintToString(log.messages());
}

TEST(SchedulerPanelTasks, AStatusTheClientCannotReadKeepsTheStateShown) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  std::vector<models::SchedulerState> states;
  scheduler_status_task(f.client, [&](auto state) { states.push_back(state); });
  ASSERT_TRUE(testing::drain_until([&] { return states.size() == 1; }));

  qelt2::testing::LogCapture log(PANEL_LOG);
  f.server.script("GET", "/api/scheduler/status",
                  Fault::reply(200, R"({"state":"sleeping","active_rules":0,"running_polls":0,"journal":[]})").once());
  scheduler_status_task(f.client, [&](auto state) { states.push_back(state); });
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return !log.messages().empty(); }));
  EXPECT_TRUE(log.messages().front().starts_with("Ошибка загрузки статуса планировщика: Network(")) << log.messages().front();
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(states.size(), 1u);
}

TEST(SchedulerPanelTasks, CommandsAndProtocolLogsGoToTheirPaths) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  const auto posted = [&](std::string_view path) {
    return f.server.wait_for_request([&](const auto& r) { return r.method == "POST" && r.path == path; });
  };
  std::vector<ApiError> refusals;
  const auto refused = [&] { return [&](ApiError error) { refusals.push_back(std::move(error)); }; };
  f.server.script("POST", "/api/scheduler/control", Fault::reply(409, "busy").once());
  scheduler_control_task(f.client, "stop", refused());
  const auto control = posted("/api/scheduler/control");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->body, R"({"action":"stop"})");
  ASSERT_TRUE(testing::drain_until([&] { return refusals.size() == 1; }));
  EXPECT_EQ(refusals[0], (ApiError{ApiError::Server{409, "busy"}}));
  const auto rule = *json::Uuid::parse("67e55044-10b1-426f-9247-bb680e5fe0c8");
  run_rule_now_task(f.client, rule, refused());
  EXPECT_TRUE(posted("/api/scheduler/run/67e55044-10b1-426f-9247-bb680e5fe0c8"));
  ASSERT_TRUE(testing::drain_until([&] { return refusals.size() == 2; }));

  const auto device = *json::Uuid::parse("3fcb4b70-f79a-4ffc-a71b-9592244ececa");
  std::optional<ApiResult<std::vector<models::ProtocolLog>>> logs;
  const auto load_logs = [&] {
    logs.reset();
    protocol_logs_task(f.client, device, [&](auto received) { logs = std::move(received); });
    return testing::drain_until([&] { return logs.has_value(); });
  };
  ASSERT_TRUE(load_logs());
  EXPECT_EQ(f.server.requests().back().path, "/api/devices/3fcb4b70-f79a-4ffc-a71b-9592244ececa/protocol-logs");
  EXPECT_EQ(f.server.requests().back().query, "limit=20");
  ASSERT_TRUE(*logs);
  EXPECT_FALSE((*logs)->empty());
  f.server.script("GET", "/api/devices/{id}/protocol-logs", Fault::reply(500, "down").once());
  ASSERT_TRUE(load_logs());
  EXPECT_FALSE(*logs);
}

TEST(SchedulerPanelTasks, ARefusedRuleSwitchIsLoggedAndHandedBack) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  auto rules = get_schedules(f.client);
  ASSERT_TRUE(rules && !rules->empty());
  auto rule = rules->front();
  rule.enabled = !rule.enabled;

  qelt2::testing::LogCapture log(PANEL_LOG);
  f.server.script("PUT", "/api/schedules/{id}", Fault::reply(403, "forbidden").once());
  std::optional<ApiError> refusal;
  rule_switch_task(f.client, rule, [&](ApiError error) { refusal = std::move(error); });
  ASSERT_TRUE(testing::drain_until([&] { return refusal.has_value(); }));
  EXPECT_EQ(*refusal, (ApiError{ApiError::Server{403, "forbidden"}}));
  EXPECT_EQ(log.count("Ошибка обновления правила " + rule.id.to_string() + ": Server 403: forbidden"), 1u)
      << ::testing::PrintToString(log.messages());
  EXPECT_EQ(f.server.requests().back().body, rule.serialize());
}

TEST(SchedulerPanelTasks, SavedGlobalRulesAreLoggedAndARefusalIsHandedBack) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  const auto config = get_scheduler_config(f.client);
  ASSERT_TRUE(config) << config.error().to_string();
  qelt2::testing::LogCapture log("orvel_nuv::pages::schedules::global_rules");
  save_scheduler_config_task(f.client, *config, [](ApiError) { ADD_FAILURE() << "an accepted save was refused"; });
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return log.count("Глобальные правила сохранены") == 1; }));

  f.server.script("PUT", "/api/scheduler/config", Fault::reply(403, "forbidden").once());
  std::optional<ApiError> refusal;
  save_scheduler_config_task(f.client, *config, [&](ApiError error) { refusal = std::move(error); });
  ASSERT_TRUE(testing::drain_until([&] { return refusal.has_value(); }));
  EXPECT_EQ(log.count("Ошибка сохранения: Server 403: forbidden"), 1u) << ::testing::PrintToString(log.messages());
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
