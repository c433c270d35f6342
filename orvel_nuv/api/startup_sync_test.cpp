/*
 * Runs the start-up sync against a fake server with a fixed wall clock and real settings in a
 * temporary directory. The tests cover its outcomes: a confirmed token, a load that fails midway,
 * a refused or missing token, and a check that fails for another reason. They compare the requests
 * sent, the log, the handler's result and the two places that hold a token, the client and the
 * saved settings.
 */
#include "orvel_nuv/api/startup_sync.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/config/key_store.h"
#include "qelt2/async_runtime/manual_wall_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono;

struct SyncFixture : testing::ServerFixture {
  // 23:00 UTC on 15 December 2026, so the reading status must be asked for year 2026 and month 12.
  qelt2::async_runtime::ManualWallClock wall{sys_days(December / 15 / 2026) + hours(23)};
  qelt2::testing::TempDir dir;
  // The order of members matters: `file` points to `keys`, and both use paths in `dir`. Members
  // are destroyed in reverse, so each goes before what it depends on.
  config::FileKeyStore keys{dir / "token.key"};
  config::ConfigFile file{dir / "config.json", &keys};
  config::LoginRecord saved;
  std::shared_ptr<config::SharedSettings> settings;
  std::optional<StartupData> loaded;
  std::optional<ApiError> check_error;

  SyncFixture() {
    qelt2::async_runtime::record_ui_thread();
    qelt2::async_runtime::set_wall_clock(&wall);
    config::Settings s;
    // The saved token differs from the one sign_in() gives the client, so a test can tell which of
    // the two it sees.
    saved = s.remember_login(server.base_url(), "saved-token", "operator", std::nullopt);
    settings = std::make_shared<config::SharedSettings>(std::move(s), file);
  }
  ~SyncFixture() {
    // The flush comes while the directory still exists, and the global clock pointer is reset
    // before `wall` is destroyed.
    settings->flush(std::chrono::seconds(30));
    qelt2::async_runtime::set_wall_clock(nullptr);
  }

  // A result ends up in either `loaded` or `check_error`; after a refused token both stay empty,
  // since the handler is not called.
  void run() {
    startup_sync_task(client, saved.server_id, saved.account_id, settings,
                      [this](ApiResult<StartupData> result) {
                        if (result) loaded = std::move(*result);
                        else check_error = result.error();
                      });
  }
  std::optional<std::string> saved_token() {
    return settings->snapshot().active_server().token;
  }
  // Leaves out the login made by sign_in(), so that the list shows only what the sync asked for.
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& r : server.requests())
      if (r.path != "/api/auth/login") out.push_back(r.path);
    return out;
  }
};

TEST(StartupSync, AConfirmedTokenLoadsEveryListInOrder) {
  SyncFixture f;
  const std::string token = f.sign_in();
  qelt2::testing::LogCapture log("orvel_nuv");
  f.run();
  ASSERT_TRUE(testing::drain_until([&] { return f.loaded.has_value(); }));
  EXPECT_EQ(f.paths(), (std::vector<std::string>{"/api/auth/me", "/api/devices", "/api/facilities",
                                                 "/api/devices/reading-status", "/api/schedules",
                                                 "/api/scheduler/config", "/api/readings/recent"}));
  const auto requests = f.server.requests();
  // The full list still has the login at index 0, followed by the check, devices and facilities,
  // so the reading status is at 4.
  EXPECT_EQ(requests[4].query, "year=2026&month=12");
  EXPECT_EQ(requests.back().query, "limit=20");

  const StartupData& data = *f.loaded;
  // The session carries the client's token, not the "saved-token" of the settings.
  EXPECT_EQ(data.session.token, token);
  EXPECT_EQ(data.session.user.username, "operator");
  EXPECT_EQ(data.data.devices.size(), 50u);
  EXPECT_EQ(data.reading_statuses.size(), 50u);
  EXPECT_TRUE(data.data.scheduler_config.has_value());
  EXPECT_EQ(data.data.recent_readings.size(), 20u);
  EXPECT_FALSE(data.data.error);
  for (const char* line : {"Токен валиден, пользователь: operator", "Загружено 50 приборов с сервера",
                           "Загружено 50 статусов показаний", "Загружена конфигурация планировщика",
                           "Загружено 20 последних показаний"})
    EXPECT_EQ(log.count(line), 1u) << line;
  // A confirmed token leaves the saved entry as it was.
  EXPECT_EQ(f.saved_token(), "saved-token");
}

TEST(StartupSync, AFailedLoadIsLoggedAndTheRestGoesOnAndTheFirstErrorIsKept) {
  SyncFixture f;
  f.sign_in();
  f.server.script("GET", "/api/devices/reading-status", tests::fake_server::Fault::reply(500, "boom"));
  f.server.script("GET", "/api/readings/recent", tests::fake_server::Fault::reply(502, "later"));
  qelt2::testing::LogCapture log("orvel_nuv");
  f.run();
  ASSERT_TRUE(testing::drain_until([&] { return f.loaded.has_value(); }));
  EXPECT_TRUE(f.loaded->reading_statuses.empty());
  // Schedules are asked for after the failing statuses, so a filled list shows that the sync went
  // on.
  EXPECT_EQ(f.loaded->data.schedules.empty(), false);
  EXPECT_EQ(log.count("Не удалось загрузить статусы показаний: Server 500: boom"), 1u);
  // The 502 of the recent readings came later and did not replace this error.
  EXPECT_EQ(f.loaded->data.error, "Server 500: boom");
}

TEST(StartupSync, ARefusedOrMissingTokenIsForgottenAndNothingLoads) {
  // "stale" is refused by the server, while the empty case has no token to send; both must end in
  // the same clean-up.
  for (const std::optional<std::string>& stored : {std::optional<std::string>("stale"), std::optional<std::string>()}) {
    SyncFixture f;
    f.client.set_token(stored);
    qelt2::testing::LogCapture log("orvel_nuv");
    f.run();
    ASSERT_TRUE(testing::drain_until([&] { return !f.saved_token(); })) << stored.value_or("none");
    // The task worked on its own copy of the client, so this also shows that copies share the
    // token.
    EXPECT_FALSE(f.client.token());
    EXPECT_EQ(log.count("Токен недействителен, очистка"), 1u);
    f.settings->flush(std::chrono::seconds(30));
    EXPECT_TRUE(std::filesystem::exists(f.file.path));
    // With a token the check is the only request; without one nothing is sent at all.
    EXPECT_EQ(f.paths(), stored ? std::vector<std::string>{"/api/auth/me"} : std::vector<std::string>{});
    EXPECT_FALSE(f.loaded);
    EXPECT_FALSE(f.check_error);
  }
}

TEST(StartupSync, ACheckThatFailsOnTheServersSideLoadsNothingKeepsTheTokenAndHandsOnItsError) {
  using tests::fake_server::Fault;
  // `error` is only the beginning of the expected text, because the wording after "Network: "
  // varies and the last case stops before the end of the JSON body.
  struct Case {
    Fault fault;
    std::string error;
  } cases[] = {
      {Fault::drop(), "Network: "},
      {Fault::reply(502, "Bad Gateway", "text/html"), "Server 502: Bad Gateway"},
      {Fault::reply(500, R"({"error":"Сбой","code":"server_error"})"), R"(Server 500: {"error":"Сбой")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    SyncFixture f;
    f.sign_in();
    f.server.script("GET", "/api/auth/me", c.fault);
    f.run();
    ASSERT_TRUE(testing::drain_until([&] { return f.check_error.has_value(); }));
    EXPECT_TRUE(f.check_error->to_string().starts_with(c.error)) << f.check_error->to_string();
    EXPECT_FALSE(f.loaded);
    // Stopped first, so that no late request can join the list while it is checked.
    f.server.stop();
    // The HTTP library may try a dropped request once more.
    for (const auto& path : f.paths()) EXPECT_EQ(path, "/api/auth/me");
    // Neither the client's token nor the saved one may be lost to a failure that was not a
    // refusal.
    EXPECT_TRUE(f.client.token());
    EXPECT_EQ(f.saved_token(), "saved-token");
  }
}

}  // namespace
}  // namespace orvel_nuv::api
