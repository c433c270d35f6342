/*
 * Drives both load tasks against the fake server and pumps the UI queue until the handler has
 * delivered its result. The checks cover the order of the requests, the contents of `LoadedData`
 * and the log lines. The test thread plays the UI thread, so a result can arrive only while
 * `drain_until` runs.
 */
#include "orvel_nuv/api/data_loads.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

struct LoadFixture : testing::ServerFixture {
  std::optional<LoadedData> loaded;

  LoadFixture() {
    // Must come before a task is started, so that posted results have this thread as their
    // destination.
    qelt2::async_runtime::record_ui_thread();
    sign_in();
  }
  // The handler captures `this`, so the fixture has to outlive the delivery; tests wait for
  // `loaded` before they end.
  LoadedHandler keep() {
    return [this](LoadedData data) { loaded = std::move(data); };
  }
  // Leaves out the request made by `sign_in` in the constructor, so the lists compared hold only
  // what the load sent.
  std::vector<std::string> paths_after_login() const {
    std::vector<std::string> paths;
    for (const auto& r : server.requests())
      if (r.path != "/api/auth/login") paths.push_back(r.path);
    return paths;
  }
};

TEST(DataLoads, ThePreloadCallsOneAfterAnotherAndKeepsEveryList) {
  LoadFixture f;
  qelt2::testing::LogCapture log("orvel_nuv::pages::login");
  post_login_preload_task(f.client, f.keep());
  ASSERT_TRUE(testing::drain_until([&] { return f.loaded.has_value(); }));
  // The outer parentheses keep the macro from splitting the braced list at its commas. Comparing
  // the whole vector checks the order as well as the set of calls.
  EXPECT_EQ(f.paths_after_login(), (std::vector<std::string>{"/api/devices", "/api/facilities", "/api/schedules",
                                                              "/api/scheduler/config", "/api/readings/recent"}));
  // The readings are the last step, so the newest request is theirs.
  EXPECT_EQ(f.server.requests().back().query, "limit=20");
  const LoadedData& data = *f.loaded;
  ASSERT_EQ(data.devices.size(), 50u);
  EXPECT_EQ(data.device_ids().front(), data.devices.front().id);
  EXPECT_EQ(data.device_ids().size(), 50u);
  EXPECT_FALSE(data.facilities.empty());
  EXPECT_FALSE(data.schedules.empty());
  EXPECT_TRUE(data.scheduler_config.has_value());
  EXPECT_EQ(data.recent_readings.size(), 20u);
  EXPECT_FALSE(data.error);
  EXPECT_EQ(log.count("Загружено 50 приборов"), 1u);
  EXPECT_EQ(log.count("Загружено 20 последних показаний"), 1u);
}

// Fails the first and the fourth of the five steps. The lists between and after them must still
// fill, and the reported error must be that of the devices, not the later 503.
TEST(DataLoads, AFailedStepLeavesItsListEmptyAndTheRestGoesOn) {
  LoadFixture f;
  f.server.script("GET", "/api/devices", Fault::reply(500, "boom"));
  f.server.script("GET", "/api/scheduler/config", Fault::reply(503, ""));
  qelt2::testing::LogCapture log("orvel_nuv::pages::login");
  post_login_preload_task(f.client, f.keep());
  ASSERT_TRUE(testing::drain_until([&] { return f.loaded.has_value(); }));
  EXPECT_TRUE(f.loaded->devices.empty());
  EXPECT_TRUE(f.loaded->device_ids().empty());
  EXPECT_FALSE(f.loaded->scheduler_config.has_value());
  EXPECT_FALSE(f.loaded->facilities.empty());
  EXPECT_EQ(f.loaded->recent_readings.size(), 20u);
  EXPECT_EQ(log.count("Не удалось загрузить приборы: Server 500: boom"), 1u);
  EXPECT_EQ(f.loaded->error, "Server 500: boom");
}

// Here the last step fails, after the lists have loaded: the error is reported and the 50 devices
// are kept.
TEST(DataLoads, TheSwitchReloadKeepsItsFirstError) {
  LoadFixture f;
  f.server.script("GET", "/api/scheduler/config", Fault::reply(503, "busy"));
  account_switch_reload_task(f.client, f.keep());
  ASSERT_TRUE(testing::drain_until([&] { return f.loaded.has_value(); }));
  EXPECT_EQ(f.loaded->error, "Server 503: busy");
  EXPECT_EQ(f.loaded->devices.size(), 50u);
}

TEST(DataLoads, TheSwitchReloadLoadsNoReadingsAndLogsNothingOfItsOwn) {
  LoadFixture f;
  // Captures the target the login preload writes to, so an empty capture shows that the reload
  // does not borrow its messages.
  qelt2::testing::LogCapture log("orvel_nuv::pages::login");
  account_switch_reload_task(f.client, f.keep());
  ASSERT_TRUE(testing::drain_until([&] { return f.loaded.has_value(); }));
  EXPECT_EQ(f.paths_after_login(),
            (std::vector<std::string>{"/api/devices", "/api/facilities", "/api/schedules", "/api/scheduler/config"}));
  EXPECT_EQ(f.loaded->devices.size(), 50u);
  EXPECT_TRUE(f.loaded->recent_readings.empty());
  EXPECT_FALSE(f.loaded->error);
  EXPECT_TRUE(log.messages().empty());
}

}  // namespace
}  // namespace orvel_nuv::api
