/*
 * Runs the server configuration calls and their tasks against a scripted fake server, checking
 * what was sent as well as what the handlers received. A task finishes in the background, so a
 * test starts it and then drains the UI queue until the handler has filled a variable of the test.
 * Scripted faults stand in for single replies, and the other requests get the fake server's normal
 * answers.
 */
#include "orvel_nuv/api/server_config_calls.h"

#include <gtest/gtest.h>

#include <limits>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

struct ConfigFixture : testing::ServerFixture {
  ConfigFixture() {
    // The thread that builds the fixture is recorded as the UI thread before a task can post to
    // it. The signed-out test below does this itself, since it must not sign in.
    qelt2::async_runtime::record_ui_thread();
    sign_in();
  }
  // Gives `start` a handler that stores the text in a local variable, then drains until it is
  // there. The handler refers to this stack frame, so the wait has to come before the return. If
  // the drain gives up, the test is marked failed and goes on with an empty text.
  template <typename Start>
  std::string status_of(Start start) {
    std::optional<std::string> text;
    start([&](std::string t) { text = std::move(t); });
    EXPECT_TRUE(testing::drain_until([&] { return text.has_value(); }));
    return text.value_or("");
  }
};

// The cases cover a missing key, a reply that is no object, and values of the wrong type, sign or
// form; all but the first must show "0".
TEST(ServerConfigCalls, TheRebuildCountIsAWholeNumberUnderRebuiltOrZero) {
  ConfigFixture f;
  const struct {
    const char* body;
    const char* shown;
  } cases[] = {
      {R"({"rebuilt":12})", "12"}, {"{}", "0"},        {R"({"rebuilt":"12"})", "0"}, {R"({"rebuilt":-3})", "0"},
      {R"({"rebuilt":2.5})", "0"}, {"[]", "0"},        {R"({"rebuilt":null})", "0"},
  };
  for (const auto& c : cases) {
    f.server.script("POST", "/api/archive-status/rebuild", Fault::reply(200, c.body).once());
    EXPECT_EQ(f.status_of([&](auto h) { rebuild_archive_status_task(f.client, std::move(h)); }), c.shown) << c.body;
  }
  // A body that is not JSON is an error and not a zero count.
  f.server.script("POST", "/api/archive-status/rebuild", Fault::malformed_json().once());
  // With a start position of 0, rfind can match only at the beginning, so this checks the prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(f.status_of([&](auto h) { rebuild_archive_status_task(f.client, std::move(h)); }).rfind("Network: ", 0), 0u);
}

TEST(ServerConfigCalls, SavesShowSavedOrTheRefusal) {
  ConfigFixture f;
  const auto config = get_server_config(f.client);
  ASSERT_TRUE(config) << config.error().to_string();
  EXPECT_EQ(f.status_of([&](auto h) { save_server_config_task(f.client, *config, std::move(h)); }), "saved");
  // status_of has waited for the outcome, so the newest request is the save itself.
  EXPECT_EQ(f.server.requests().back().body, json::to_compact(*config));
  // This case and the next show the two kinds of save: the polling configuration is expected back,
  // so an empty 204 fails, while the driver configuration's reply is not parsed, so "not json"
  // still gives "saved".
  f.server.script("PUT", "/api/server/config", Fault::reply(204, "").once());
  EXPECT_EQ(f.status_of([&](auto h) { save_server_config_task(f.client, *config, std::move(h)); }), "Server 204: ");
  f.server.script("PUT", "/api/server/orvel-config", Fault::reply(200, "not json").once());
  EXPECT_EQ(f.status_of([&](auto h) { save_orvel_config_task(f.client, {}, std::move(h)); }), "saved");
}

TEST(ServerConfigCalls, TheDriverEditorKeepsTheLoadedEnabledValue) {
  ConfigFixture f;
  std::optional<models::OrvelDriverConfig> loaded;
  orvel_config_load_task(f.client, [&](auto config) { loaded = std::move(config); });
  ASSERT_TRUE(testing::drain_until([&] { return loaded.has_value(); }));
  // Both values are tried, because an `enabled` fixed to either one would pass a single round.
  for (const bool enabled : {false, true}) {
    loaded->enabled = enabled;
    // The two numbers lie outside their target types: -4.0 is below an unsigned zero, and 1e30 is
    // far above the int64 maximum of about 9.2e18.
    const auto saved = edited_orvel_config(*loaded, {"tcp://10.0.0.5:502", -4.0, true, 1e30});
    EXPECT_EQ(saved.enabled, enabled);
    EXPECT_EQ(saved.connection, "tcp://10.0.0.5:502");
    EXPECT_EQ(saved.reconnect_interval_secs, 0u);
    EXPECT_EQ(saved.time_correction_threshold_secs, std::numeric_limits<std::int64_t>::max());
  }
}

TEST(ServerConfigCalls, ARefusedDriverSwitchIsHandedBackToTurnTheSwitchBack) {
  ConfigFixture f;
  qelt2::testing::LogCapture log("orvel_nuv::pages::settings::server");
  // The blocking call is used first, so that the request can be inspected at once without
  // draining.
  ASSERT_TRUE(set_driver_enabled(f.client, "karat307", false));
  const auto sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "PUT /api/server/drivers/karat307/enabled");
  EXPECT_EQ(sent.body, R"({"enabled":false})");
  // A type with a slash or a space stays one segment of the path.
  set_driver_enabled(f.client, "a/b c?", true);
  // Unescaped, the slash would add a segment and the question mark would start a query.
  EXPECT_EQ(f.server.requests().back().path, "/api/server/drivers/a%2Fb%20c%3F/enabled");

  // The script names the route with its placeholder, which covers the "karat307" request sent
  // below.
  f.server.script("PUT", "/api/server/drivers/{type}/enabled", Fault::reply(403, "forbidden").once());
  std::optional<ApiError> refused;
  set_driver_enabled_task(f.client, "karat307", true, [&](ApiError e) { refused = std::move(e); });
  ASSERT_TRUE(testing::drain_until([&] { return refused.has_value(); }));
  EXPECT_EQ(log.count("Ошибка переключения драйвера: Server 403: forbidden"), 1u);

  std::optional<std::uint32_t> per_day;
  calendar_config_task(f.client, [&](std::uint32_t n) { per_day = n; });
  ASSERT_TRUE(testing::drain_until([&] { return per_day.has_value(); }));
  // The expected number is read from the server again, so the test does not depend on the fake
  // server's data.
  EXPECT_EQ(*per_day, get_server_config(f.client)->expected_records_per_day);
}

// What the server tab's load handed on, in order.
struct TabLoad {
  // One entry per handler call in order of arrival, so a single comparison checks both which
  // handlers ran and their order.
  std::vector<std::string> steps;
  std::optional<std::vector<models::DriverInfo>> drivers;

  // The handlers capture `this`, so the object must stay in place until wait() has returned.
  ServerTabHandlers handlers() {
    return {[this](std::string version) { steps.push_back("version " + version); },
            [this](models::PollConfig) { steps.push_back("config"); },
            [this](auto list) {
              steps.push_back("drivers");
              drivers = std::move(list);
            }};
  }
  // The drivers are posted last and also after a failure, so their step marks the end of the load.
  bool wait() {
    return testing::drain_until([&] { return !steps.empty() && steps.back() == "drivers"; });
  }
};

TEST(ServerTabTasks, WithoutATokenTheTabStillShowsTheVersionAndEndsItsDriverLoad) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  TabLoad signed_out;
  server_tab_load_task(f.client, signed_out.handlers());
  ASSERT_TRUE(signed_out.wait());
  const auto version = get_server_status(f.client);
  ASSERT_TRUE(version) << version.error().to_string();
  EXPECT_EQ(signed_out.steps, (std::vector<std::string>{"version " + version->version, "drivers"}));
  EXPECT_FALSE(signed_out.drivers);
  const auto sent = f.server.requests();
  // One request is the task's status call and the other the direct one above; without a token, the
  // configuration and driver calls did not reach the server.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, "/api/status");
  EXPECT_EQ(sent[0].header("Authorization"), "");

  f.sign_in();
  TabLoad signed_in;
  server_tab_load_task(f.client, signed_in.handlers());
  ASSERT_TRUE(signed_in.wait());
  // The same load with a token adds the "config" step between the other two.
  EXPECT_EQ(signed_in.steps, (std::vector<std::string>{"version " + version->version, "config", "drivers"}));
  EXPECT_TRUE(signed_in.drivers && !signed_in.drivers->empty());
}

}  // namespace
}  // namespace orvel_nuv::api
