#include "orvel_nuv/api/schedule_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/config/new_id.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

TEST(ScheduleCalls, ANewRuleIsPostedAndAnEditedOnePutToItsOwnId) {
  testing::ServerFixture f;
  f.sign_in();
  auto rules = get_schedules(f.client);
  ASSERT_TRUE(rules && !rules->empty()) << (rules ? "empty" : rules.error().to_string());
  auto rule = rules->front();
  rule.name = "Ночной опрос";
  ASSERT_TRUE(update_schedule(f.client, rule));
  auto sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "PUT /api/schedules/" + rule.id.to_string());
  EXPECT_EQ(sent.body, rule.serialize());

  rule.id = *json::Uuid::parse(config::new_id());
  ASSERT_TRUE(create_schedule(f.client, rule));
  EXPECT_EQ(f.server.requests().back().method + " " + f.server.requests().back().path, "POST /api/schedules");
  ASSERT_TRUE(delete_schedule(f.client, rule.id));
  sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "DELETE /api/schedules/" + rule.id.to_string());
}

TEST(ScheduleTasks, RefusalsAreLoggedAndHandedBack) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  qelt2::testing::LogCapture log("orvel_nuv::pages::schedules::rule_dialog");
  auto rules = get_schedules(f.client);
  ASSERT_TRUE(rules && !rules->empty());
  auto rule = rules->front();
  rule.id = *json::Uuid::parse(config::new_id());

  f.server.script("POST", "/api/schedules", Fault::reply(200, "{}").once());
  std::vector<ApiError> refusals;
  save_schedule_task(f.client, rule, true, [&](ApiError e) { refusals.push_back(std::move(e)); });
  ASSERT_TRUE(testing::drain_until([&] { return refusals.size() == 1; }));
  EXPECT_EQ(log.count("Ошибка: Server 200: {}"), 1u);

  f.client.set_token(std::nullopt);
  delete_schedule_task(f.client, rule.id, [&](ApiError e) { refusals.push_back(std::move(e)); });
  ASSERT_TRUE(testing::drain_until([&] { return refusals.size() == 2; }));
  EXPECT_EQ(log.count("Ошибка удаления: Auth: Нет токена"), 1u);
  EXPECT_EQ(refusals[1], no_token_error());
}

}  // namespace
}  // namespace orvel_nuv::api
