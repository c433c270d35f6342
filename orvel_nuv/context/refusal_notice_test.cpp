/*
 * Drives real scheduler commands against a fake server and watches the context's notice signal.
 * The tasks finish asynchronously, so each step drains the UI queue until the notice appears or
 * goes away. One context serves all three commands, and each step builds on the notice state the
 * one before it left.
 */
#include "orvel_nuv/context/refusal_notice.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "tests/fake_server/fake_server.h"

namespace orvel_nuv::context {
namespace {

using tests::fake_server::Fault;

// A scheduler command that failed is told until the command is taken on a later try; the
// refusal of a right is told in the user's language.
TEST(RefusalNotice, AFailedCommandIsToldUntilALaterTryOfItIsTaken) {
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture server;
  server.sign_in();
  AppCtx app = testing::test_app_ctx();
  // The fault applies once, so the same command sent again gets past it and must clear the notice.
  server.server.script("POST", "/api/scheduler/control", Fault::reply(503, R"({"error":"планировщик недоступен"})").once());
  api::scheduler_control_task(server.client, "start", refusal_notice(app.notice, "scheduler.command_refused"));
  ASSERT_TRUE(api::testing::drain_until([&] { return app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(app.notice.get_untracked()->text_key, "scheduler.command_refused");
  EXPECT_EQ(app.notice.get_untracked()->detail, "планировщик недоступен");

  api::scheduler_control_task(server.client, "start", refusal_notice(app.notice, "scheduler.command_refused"));
  EXPECT_TRUE(api::testing::drain_until([&] { return !app.notice.get_untracked().has_value(); }));

  app.language.set(i18n::Language::En);
  // This user lacks the right to control the scheduler, which leads to the permission branch: the
  // reason comes from a translation key in the chosen language, the detail is the right's name.
  server.sign_in("viewer");
  api::scheduler_control_task(server.client, "stop", refusal_notice(app.notice, "scheduler.command_refused"));
  ASSERT_TRUE(api::testing::drain_until([&] { return app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(context::notice_reason(*app.notice.get_untracked(), app.language.get_untracked()),
            "missing permission (scheduler:control)");
}

}  // namespace
}  // namespace orvel_nuv::context
