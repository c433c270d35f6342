/*
 * Runs the global rules tab against a fake server and checks what a save sends, what the
 * application state shows meanwhile, and what a refusal leaves behind. Each test builds its own
 * fixture, which mounts the tab with no configuration loaded; load() then plays the part of the
 * application receiving it. Saves are called directly instead of through the button, and their
 * outcome is awaited because the request runs in the background.
 */
#include "orvel_nuv/pages/schedules/global_rules.h"

#include <gtest/gtest.h>

#include <chrono>

#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/containers/reactive.h"
#include "tests/fake_server/fault_script.h"

namespace orvel_nuv::pages::schedules {
namespace {

using tests::fake_server::Fault;

// The mounted closure captures this and reads the members on each rebuild, so a fixture must stay
// where it was constructed.
struct GlobalFixture {
  api::testing::ServerFixture server;
  components::testing::FrameHarness f;
  GlobalRulesForm form;

  GlobalFixture() {
    qelt2::async_runtime::record_ui_thread();
    server.sign_in();
    f.auth.api.set_base_url(server.server.base_url());
    // The tab has its own client, separate from the one the server fixture signs in, so the
    // address and token are copied over before mounting.
    f.auth.api.set_token(server.client.token());
    f.h.mount(qelt2::widgets::containers::Reactive::of([this] { return global_rules_tab(f.auth.api, f.app, form); }));
    f.h.frame();
  }
  void load() {
    auto config = api::get_scheduler_config(server.client);
    ASSERT_TRUE(config);
    // The configuration is set before the loaded flag, because the flag lets the tab fill the form
    // from whatever the signal holds, and it does so only once.
    f.app.scheduler_config.set(*config);
    f.app.scheduler_config_loaded.set(true);
    f.h.frame();
  }
  std::size_t puts() const {
    std::size_t n = 0;
    // The comparison adds 1 for a matching request and 0 for any other.
    for (const auto& r : server.server.requests()) n += r.method == "PUT" && r.path == "/api/scheduler/config";
    return n;
  }
};

TEST(GlobalRules, NothingIsSavedBeforeTheServersRulesArrive) {
  GlobalFixture x;
  EXPECT_FALSE(x.form.initialised.get_untracked());
  // Calling the function directly bypasses the disabled button and exercises the check inside the
  // save itself.
  save_global_rules(x.form, x.f.app, x.f.auth.api);
  ASSERT_TRUE(x.f.app.notice.get_untracked());
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "schedules.config_not_loaded");
  EXPECT_TRUE(api::get_scheduler_config(x.server.client));  // a request after any the form might have sent
  EXPECT_EQ(x.puts(), 0u);
}

TEST(GlobalRules, TheLoadedRulesFillTheFormOnceAndASaveSendsThemWhole) {
  GlobalFixture x;
  x.load();
  const models::SchedulerConfig loaded = x.f.app.scheduler_config.get_untracked();
  EXPECT_TRUE(x.form.initialised.get_untracked());
  EXPECT_EQ(x.form.max_concurrent.get_untracked(), loaded.max_concurrent_connections);
  // A later configuration does not overwrite the form.
  models::SchedulerConfig later = loaded;
  later.max_concurrent_connections = 99;
  x.f.app.scheduler_config.set(later);
  // The frame lets the tab rebuild with the new configuration, which is when a second fill would
  // show.
  x.f.h.frame();
  EXPECT_EQ(x.form.max_concurrent.get_untracked(), loaded.max_concurrent_connections);

  x.form.max_concurrent.set(12);
  // Zero is the form's way of saying no limit and must reach the server as null, not as 0.
  x.form.daily_limit.set(0);
  x.form.quiet_from.set(PickerTime{7, 5});
  x.form.quiet_to.set(std::nullopt);
  save_global_rules(x.form, x.f.app, x.f.auth.api);
  // Holds right after the call, with no waiting, because the save publishes the values before the
  // server answers.
  EXPECT_EQ(x.f.app.scheduler_config.get_untracked().max_concurrent_connections, 12u);
  // The request is sent in the background, so the test waits for it, for at most 20 seconds.
  const auto put = x.server.server.wait_for_request(
      [](const auto& r) { return r.method == "PUT" && r.path == "/api/scheduler/config"; }, std::chrono::seconds(20));
  ASSERT_TRUE(put);
  EXPECT_NE(put->body.find(R"("max_concurrent_connections":12)"), std::string::npos) << put->body;
  EXPECT_NE(put->body.find(R"("daily_traffic_limit_mb":null)"), std::string::npos) << put->body;
  EXPECT_NE(put->body.find(R"("quiet_hours_start":"07:05")"), std::string::npos) << put->body;
  EXPECT_NE(put->body.find(R"("quiet_hours_end":null)"), std::string::npos) << put->body;
  // The form has no field for the id; finding it in the body shows that the loaded configuration
  // was the base of the one sent.
  EXPECT_NE(put->body.find(loaded.id.to_string()), std::string::npos) << put->body;
}

TEST(GlobalRules, ARefusedSaveBringsTheEarlierRulesBackAndSaysSo) {
  GlobalFixture x;
  x.load();
  const models::SchedulerConfig loaded = x.f.app.scheduler_config.get_untracked();
  // The refusal is scripted before the save and applies to one request only.
  x.server.server.script("PUT", "/api/scheduler/config", Fault::reply(403, "нет права").once());
  x.form.max_concurrent.set(42);
  save_global_rules(x.form, x.f.app, x.f.auth.api);
  // The answer comes back asynchronously, so the test keeps draining until the notice is there.
  ASSERT_TRUE(api::testing::drain_until([&] { return x.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "schedules.config_refused");
  EXPECT_EQ(x.f.app.scheduler_config.get_untracked(), loaded);
}

// A viewer lacks `scheduler:control`: the refusal is told in the user's language, and a later
// save that the server takes ends the notice.
TEST(GlobalRules, AViewersRefusedSaveIsToldInTheirLanguageUntilASaveIsTaken) {
  GlobalFixture x;
  x.load();
  const models::SchedulerConfig loaded = x.f.app.scheduler_config.get_untracked();
  x.f.app.language.set(i18n::Language::En);
  x.server.sign_in("viewer");
  // Signing in changes only the server fixture's client; the tab's client needs the new token as
  // well, here and again after the second sign-in.
  x.f.auth.api.set_token(x.server.client.token());
  x.form.max_concurrent.set(42);
  save_global_rules(x.form, x.f.app, x.f.auth.api);
  ASSERT_TRUE(api::testing::drain_until([&] { return x.f.app.notice.get_untracked().has_value(); }));
  // A copy, since the signal's notice is cleared later in the test.
  const context::Notice told = *x.f.app.notice.get_untracked();
  EXPECT_EQ(told.text_key, "schedules.config_refused");
  EXPECT_EQ(context::notice_reason(told, i18n::Language::En), "missing permission (scheduler:control)");
  EXPECT_EQ(x.f.app.scheduler_config.get_untracked(), loaded);

  x.server.sign_in();
  x.f.auth.api.set_token(x.server.client.token());
  // The form is not touched again: the refusal restored the application's configuration but left
  // 42 in the form, and that is what this save sends.
  save_global_rules(x.form, x.f.app, x.f.auth.api);
  EXPECT_TRUE(api::testing::drain_until([&] { return !x.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(x.f.app.scheduler_config.get_untracked().max_concurrent_connections, 42u);
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
