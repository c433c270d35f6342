#include "orvel_nuv/api/reading_calls.h"

#include <gtest/gtest.h>

#include <future>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::api {
namespace {

using models::DataKind;
using tests::fake_server::Fault;

const json::Uuid DEVICE = *json::Uuid::parse("3fcb4b70-f79a-4ffc-a71b-9592244ececa");
const std::string DEVICE_TEXT = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";

ReadingsQuery february_query() {
  using namespace std::chrono;
  return {DEVICE, {sys_days(year(2024) / 2 / 1)}, {sys_days(year(2024) / 2 / 29) + 23h + 59min + 59s}, DataKind::Daily};
}

TEST(ReadingCalls, ReadingsQueriesCarryTheDevicePeriodAndKind) {
  const ReadingsQuery query = february_query();
  const std::string period = "device_id=" + DEVICE_TEXT + "&from=2024-02-01T00:00:00Z&to=2024-02-29T23:59:59Z";
  EXPECT_EQ(readings_path(query), "/api/readings?" + period + "&data_type=daily");
  EXPECT_EQ(overrides_path(query), "/api/readings/overrides?" + period);
  ReadingsQuery without_kind = query;
  without_kind.data_kind.reset();
  EXPECT_EQ(readings_path(without_kind), "/api/readings?" + period);
}

// The server answers neither request, so both reach it only when they travel at once.
TEST(ReadingCalls, ALoadSendsBothRequestsAtOnce) {
  testing::ServerFixture f;
  f.sign_in();
  f.server.script("GET", "/api/readings", Fault::no_answer());
  f.server.script("GET", "/api/readings/overrides", Fault::no_answer());
  auto load = std::async(std::launch::async, [&] { return load_readings(f.client, february_query()); });
  EXPECT_TRUE(f.server.wait_for_request([](const auto& request) { return request.path == "/api/readings/overrides"; }));
  EXPECT_TRUE(f.server.wait_for_request([](const auto& request) { return request.path == "/api/readings"; }));
  f.server.stop();
  const ReadingsReply reply = load.get();
  ASSERT_FALSE(reply.readings);
  ASSERT_FALSE(reply.overrides);
  EXPECT_TRUE(std::holds_alternative<ApiError::Network>(reply.readings.error().value));
  EXPECT_TRUE(std::holds_alternative<ApiError::Network>(reply.overrides.error().value));
}

TEST(ReadingCalls, ALoadWithoutATokenSendsNothing) {
  testing::ServerFixture f;
  const ReadingsReply reply = load_readings(f.client, february_query());
  EXPECT_EQ(reply.readings.error(), no_token_error());
  EXPECT_EQ(reply.overrides.error(), no_token_error());
  EXPECT_TRUE(f.server.requests().empty());
}

TEST(ReadingCalls, ArchiveDeletionsListOnlyTheGivenPartsInTheirOrder) {
  const struct {
    ArchiveDeletion deletion;
    std::string query;
  } cases[] = {
      {{DEVICE, "all"}, "scope=all"},
      {{DEVICE, "day", DataKind::Hourly, 2026, 3, 5}, "scope=day&data_type=hourly&year=2026&month=3&day=5"},
      {{DEVICE, "hour", std::nullopt, 2026, 12, 31, 0}, "scope=hour&year=2026&month=12&day=31&hour=0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(archive_deletion_path(c.deletion), "/api/archive?device_id=" + DEVICE_TEXT + "&" + c.query);
}

TEST(ReadingCalls, OverrideTextsMustBeFiniteNumbers) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12,5", 12.5}, {"-0.25", -0.25}, {"+3", 3.0},           {"abc", std::nullopt}, {"1,2,3", std::nullopt},
      {"", std::nullopt}, {"inf", std::nullopt}, {"NaN", std::nullopt}, {"-infinity", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_override_value(c.text), c.value) << c.text;
}

TEST(ReadingCalls, RecentReadingsAndArchiveStatusAskWithTheirQueries) {
  testing::ServerFixture f;
  f.sign_in();
  ASSERT_TRUE(get_recent_readings(f.client, 20));
  EXPECT_EQ(f.server.requests().back().query, "limit=20");
  for (const auto month : {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{7}}) {
    const auto status = get_archive_status(f.client, DEVICE, 2025, month);
    ASSERT_TRUE(status) << status.error().to_string();
    const auto sent = f.server.requests().back();
    EXPECT_EQ(sent.path, "/api/archive-status");
    EXPECT_EQ(sent.query, "device_id=" + DEVICE_TEXT + "&year=2025" + (month ? "&month=7" : ""));
  }
}

TEST(ReadingTasks, ASavedOverrideAsksForAReloadAndAFailureIsLoggedAndToldWithoutOne) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  qelt2::testing::LogCapture log(READINGS_VIEW_LOG_TARGET);
  models::ReadingOverrideRequest request;
  request.device_id = DEVICE;
  request.timestamp = *json::from_text<json::DateTime>(R"("2026-03-05T10:00:00Z")");
  request.data_type = DataKind::Hourly;
  request.param_name = "Q1";
  request.override_value = *parse_override_value("12,5");

  int reloads = 0;
  std::vector<std::string> refusals;
  const auto refused = [&](ApiError error) { refusals.push_back(error.to_string()); };
  save_reading_override_task(f.client, request, [&] { ++reloads; }, refused);
  ASSERT_TRUE(testing::drain_until([&] { return reloads == 1; }));
  const auto sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "PUT /api/readings/override");
  EXPECT_EQ(sent.body, request.serialize());
  EXPECT_NE(sent.body.find(R"("override_value":12.5)"), std::string::npos) << sent.body;

  f.client.set_token(std::nullopt);
  save_reading_override_task(f.client, request, [&] { ++reloads; }, refused);
  ASSERT_TRUE(testing::drain_until([&] { return refusals.size() == 1; }));
  EXPECT_EQ(log.count("Override upsert: Auth: Нет токена"), 1u);
  EXPECT_EQ(refusals[0], "Auth: Нет токена");
  EXPECT_EQ(reloads, 1);
}

TEST(ReadingTasks, ArchiveDeletionReloadsOnlyAfterA200) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  qelt2::testing::LogCapture log("orvel_nuv::pages::archive_calendar");
  int reloads = 0;
  delete_archive_task(f.client, {DEVICE, "all"}, [&] { ++reloads; });
  ASSERT_TRUE(testing::drain_until([&] { return reloads == 1; }));
  EXPECT_EQ(log.messages().back().rfind("Архивы удалены: scope=all, deleted_readings=", 0), 0u) << log.messages().back();

  f.server.script("DELETE", "/api/archive", Fault::reply(204, "").once());
  std::optional<std::string> refused;
  delete_archive_task(
      f.client, {DEVICE, "all"}, [&] { ++reloads; }, [&](const ApiError& error) { refused = error.to_string(); });
  ASSERT_TRUE(testing::drain_until([&] { return refused.has_value(); }));
  EXPECT_EQ(*refused, "Server 204: ");
  EXPECT_EQ(log.count("Ошибка удаления архивов: Server 204: "), 1u);
  EXPECT_EQ(reloads, 1);

  // A failed load is told apart from an empty archive.
  std::optional<std::optional<std::vector<models::ArchiveStatus>>> statuses;
  f.server.script("GET", "/api/archive-status", Fault::reply(500, "down").once());
  archive_status_task(f.client, DEVICE, 2025, 7, [&](auto list) { statuses = std::move(list); });
  ASSERT_TRUE(testing::drain_until([&] { return statuses.has_value(); }));
  EXPECT_EQ(*statuses, std::nullopt);
  EXPECT_EQ(log.count("Ошибка загрузки archive_status: Server 500: down"), 1u);
}

}  // namespace
}  // namespace orvel_nuv::api
