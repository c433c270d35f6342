/*
 * Applies load, refresh and ping results through the context's handlers against a fake server,
 * then reads the signals back. The fixture signs its client in first, because its loads fetch real
 * devices from that server, and gives the handlers a listener slot of its own on a manual clock.
 * What a handler sets itself is checked right after the call. What the live listener does arrives
 * later, so those checks wait for frames, for sockets or for the UI queue to drain.
 */
#include "orvel_nuv/context/data_results.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/testing/wait_until.h"
#include "tests/fake_server/testing/request_count.h"

namespace orvel_nuv::context {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::ClientFrame;

struct ResultsFixture : api::testing::ServerFixture {
  // Declared before the listener that is built on it: members are constructed in this order and
  // destroyed in reverse, so the clock outlives the listener.
  qelt2::async_runtime::ManualClock clock;
  // The comma operator finishes its left side first, so the UI thread is on record before the
  // context is built.
  AppCtx ctx = (qelt2::async_runtime::record_ui_thread(), testing::test_app_ctx());
  api::AuthCtx auth{client};
  api::LiveListenerSlot listener{clock};

  ResultsFixture() { sign_in(); }

  // Two of the server's devices, a reading and a configuration as a load brings them.
  api::LoadedData loaded(bool with_config) {
    api::LoadedData data;
    auto devices = api::get_devices(client);
    EXPECT_TRUE(devices);
    // Needs a server with at least two devices, since the range is not checked. The other lists
    // hold default elements, as the tests look only at their sizes: 1, 3 and 4.
    data.devices.assign(devices->begin(), devices->begin() + 2);
    data.facilities.resize(1);
    data.schedules.resize(3);
    data.recent_readings.resize(4);
    if (with_config) data.scheduler_config = models::SchedulerConfig{};
    return data;
  }
  std::size_t subscriptions() const {
    std::size_t n = 0;
    // The comparison adds 1 for a text frame and 0 for other kinds, and the total covers listeners
    // that have since been replaced.
    for (const auto& f : server.client_frames()) n += f.kind == ClientFrame::Kind::Text;
    return n;
  }
  // Counts connections ever requested, closed ones included; `socket_count` gives the open ones.
  std::size_t listener_connects() const { return tests::fake_server::requests_to(server, "/ws"); }
};

TEST(DataResults, ThePreloadSetsTheListsAndStartsTheListenerWithoutAConfiguration) {
  ResultsFixture f;
  const auto config_before = f.ctx.scheduler_config.get_untracked();
  auto data = f.loaded(false);
  // Taken before the move below, which hands the lists to the handler.
  const auto ids = data.device_ids();
  preload_applied(f.ctx, f.auth, f.listener)(std::move(data));
  EXPECT_EQ(f.ctx.devices.get_untracked()->size(), 2u);
  EXPECT_EQ(f.ctx.facilities.get_untracked()->size(), 1u);
  EXPECT_EQ(f.ctx.schedules.get_untracked().size(), 3u);
  EXPECT_EQ(f.ctx.recent_readings.get_untracked().size(), 4u);
  // A load without a configuration leaves both the old value and the loaded flag alone.
  EXPECT_EQ(f.ctx.scheduler_config.get_untracked(), config_before);
  EXPECT_FALSE(f.ctx.scheduler_config_loaded.get_untracked());
  ASSERT_TRUE(f.listener.running());
  // The subscription leaves after the handler has returned, so the test waits for one frame that
  // names both preloaded devices.
  ASSERT_TRUE(f.server.wait_for_client_frame([&](const ClientFrame& c) {
    return c.payload.find(ids[0].to_string()) != std::string::npos && c.payload.find(ids[1].to_string()) != std::string::npos;
  }));
}

TEST(DataResults, TheSwitchReloadKeepsOneListenerAndTheReadings) {
  ResultsFixture f;
  preload_applied(f.ctx, f.auth, f.listener)(f.loaded(false));
  // The first listener must have subscribed before the switch replaces it; otherwise its frame
  // might never be sent and the count of two below would not be reached.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.subscriptions() == 1; }));

  f.sign_in("viewer");
  auto data = f.loaded(true);
  // Emptied so that the four readings found afterwards can only be the preload's: the reload does
  // not write that list.
  data.recent_readings.clear();
  data.devices.resize(1);
  data_reloaded(f.ctx, f.auth, f.listener)(std::move(data));
  EXPECT_EQ(f.ctx.devices.get_untracked()->size(), 1u);
  EXPECT_EQ(f.ctx.recent_readings.get_untracked().size(), 4u);
  EXPECT_EQ(f.ctx.scheduler_config.get_untracked(), models::SchedulerConfig{});
  EXPECT_TRUE(f.ctx.scheduler_config_loaded.get_untracked());
  // Two subscriptions in total, one for each login, but a single open socket: the old listener's
  // connection is gone, not merely idle.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.subscriptions() == 2 && f.server.socket_count() == 1; }));
  EXPECT_EQ(f.listener_connects(), 2u);
}

TEST(DataResults, TheStartupSyncSetsTheSessionAndTheStatuses) {
  ResultsFixture f;
  // A separate context on the same client, so that the session seen below is the one the handler
  // set.
  api::AuthCtx auth{f.client};
  api::StartupData loaded{api::Session{"tok", std::nullopt, models::UserInfo{}}, f.loaded(true), {}};
  loaded.reading_statuses[json::Uuid{}] = models::DeviceReadingStatus{};
  startup_sync_applied(f.ctx, auth, f.listener)(std::move(loaded));
  ASSERT_TRUE(auth.current_user.get_untracked());
  EXPECT_EQ(auth.current_user.get_untracked()->token, "tok");
  EXPECT_EQ(f.ctx.reading_statuses.get_untracked().size(), 1u);
  EXPECT_EQ(f.ctx.devices.get_untracked()->size(), 2u);
  EXPECT_TRUE(f.listener.running());
}

TEST(DataResults, EachLoadReportsItsOutcomeToTheBackgroundFailure) {
  ResultsFixture f;
  api::AuthCtx auth{f.client};
  const auto failure = [&] { return f.ctx.background_failure.get_untracked(); };
  EXPECT_FALSE(failure());
  // A check that fails on the network leaves three traces: the failure under its own task, no
  // session and no listener.
  startup_sync_applied(f.ctx, auth, f.listener)(qelt2::unexpected(api::ApiError{api::ApiError::Network{"down"}}));
  EXPECT_EQ(failure(), (api::BackgroundFailure{api::BackgroundTask::StartupSync, "Network: down"}));
  EXPECT_FALSE(auth.current_user.get_untracked());
  EXPECT_FALSE(f.listener.running());

  auto failed = f.loaded(false);
  // An error does not discard the load: its two devices are applied all the same and the error is
  // reported beside them.
  failed.error = "Server 500: boom";
  preload_applied(f.ctx, f.auth, f.listener)(std::move(failed));
  EXPECT_EQ(failure(), (api::BackgroundFailure{api::BackgroundTask::Preload, "Server 500: boom"}));
  EXPECT_EQ(f.ctx.devices.get_untracked()->size(), 2u);
  // A refresh that went well does not clear a failure that the preload reported; the reload
  // without an error below does.
  refresh_applied(f.ctx).on_outcome(std::nullopt);
  EXPECT_TRUE(failure());
  data_reloaded(f.ctx, f.auth, f.listener)(f.loaded(true));
  EXPECT_FALSE(failure());

  refresh_applied(f.ctx).on_outcome("Network: down");
  EXPECT_EQ(failure(), (api::BackgroundFailure{api::BackgroundTask::Refresh, "Network: down"}));
  // Here the failure is the refresh's own, so its next good pass ends it.
  refresh_applied(f.ctx).on_outcome(std::nullopt);
  EXPECT_FALSE(failure());
}

TEST(DataResults, AKilledServerShowsAtOnceAndARestartThatForgotTheTokenEndsTheSession) {
  ResultsFixture f;
  const std::string token = *f.client.token();
  config::Settings saved;
  // Saves the account with its token, so that there is a saved token for the refusal to remove;
  // the context is then rebuilt from these settings.
  const auto login = saved.remember_login(f.server.base_url(), token, "operator", std::nullopt);
  f.ctx = testing::test_app_ctx(saved);
  f.auth.current_user.set(api::Session{token, std::nullopt, models::UserInfo{}});
  // The listener's status reaches the signal through the UI queue, which has to be drained while
  // waiting.
  const auto shows = [&](ConnectionStatus status) {
    return api::testing::drain_until([&] { return f.ctx.server_status.get_untracked() == status; });
  };
  preload_applied(f.ctx, f.auth, f.listener)(f.loaded(false));
  ASSERT_TRUE(shows(ConnectionStatus::Online));

  // Kept so that the second server answers at the address the client already uses.
  const auto port = f.server.port();
  f.server.stop();
  ASSERT_TRUE(shows(ConnectionStatus::Offline));
  // A lost connection alone does not end the session; only a refusal by the server does.
  EXPECT_EQ(f.auth.current_user.get_untracked()->token, token);

  tests::fake_server::FakeServer restarted;
  ASSERT_TRUE(restarted.start({.port = port}));
  // The one pending timer is the wait before the next connection attempt. Advancing the clock
  // before it is set would not trigger it, and the test would then wait in vain.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(10s);
  ASSERT_TRUE(api::testing::drain_until([&] { return !f.auth.current_user.get_untracked(); }));
  EXPECT_EQ(f.auth.auth_error.get_untracked(), "auth.error.token_expired");
  EXPECT_FALSE(f.client.token());
  EXPECT_FALSE(f.ctx.settings->snapshot().active_server().token);
  // Only the token is forgotten: the account stays the active one.
  EXPECT_EQ(f.ctx.active_account_id.get_untracked(), login.account_id);
  EXPECT_FALSE(f.listener.running());
  // The restarted server refuses the token but does answer, so the status is online although the
  // session has ended.
  EXPECT_TRUE(shows(ConnectionStatus::Online));
  // One check of the token is enough; the ended session is not asked about again.
  EXPECT_EQ(tests::fake_server::requests_to(restarted, "/api/auth/me"), 1u);
}

TEST(DataResults, ThePingAndTheDeviceListGoToTheirSignals) {
  ResultsFixture f;
  server_status_applied(f.ctx)(false);
  EXPECT_EQ(f.ctx.server_status.get_untracked(), ConnectionStatus::Offline);
  server_status_applied(f.ctx)(true);
  EXPECT_EQ(f.ctx.server_status.get_untracked(), ConnectionStatus::Online);
  device_list_applied(f.ctx)(f.loaded(false).devices);
  EXPECT_EQ(f.ctx.devices.get_untracked()->size(), 2u);
  refresh_applied(f.ctx).on_recent_readings(std::vector<models::Reading>(3));
  EXPECT_EQ(f.ctx.recent_readings.get_untracked().size(), 3u);
}

}  // namespace
}  // namespace orvel_nuv::context
