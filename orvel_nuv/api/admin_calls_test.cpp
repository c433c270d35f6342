#include "orvel_nuv/api/admin_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

TEST(AdminCalls, EventLogQueriesListThePresentPairsInOrder) {
  EXPECT_EQ(event_logs_path({}), "/api/event-logs");
  EXPECT_EQ(event_logs_path({.action = "login_failed", .limit = 200}), "/api/event-logs?action=login_failed&limit=200");
  EXPECT_EQ(event_logs_path({.username = "иван & co", .offset = 40}),
            "/api/event-logs?username=%D0%B8%D0%B2%D0%B0%D0%BD%20%26%20co&offset=40");
}

TEST(AdminCalls, ARefusedRoleAssignmentIsReportedWithTheReloadedLists) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  const auto users = get_users(f.client);
  ASSERT_TRUE(users && !users->users.empty()) << (users ? "empty" : users.error().to_string());
  ASSERT_TRUE(get_event_logs(f.client, {.limit = 200}));
  EXPECT_EQ(f.server.requests().back().query, "limit=200");

  f.server.script("PUT", "/api/users/{id}/role", Fault::reply(403, "forbidden").once());
  std::optional<std::optional<ApiError>> outcome;
  bool lists_loaded = false;
  assign_role_task(f.client, users->users.front().id, std::nullopt, [&](auto refusal, UsersAndRoles lists) {
    outcome = std::move(refusal);
    lists_loaded = lists.users.has_value() && lists.roles.has_value();
  });
  ASSERT_TRUE(testing::drain_until([&] { return outcome.has_value(); }));
  ASSERT_TRUE(*outcome);
  EXPECT_EQ(**outcome, (ApiError{ApiError::Server{403, "forbidden"}}));
  EXPECT_TRUE(lists_loaded);
  const auto assignment = f.server.wait_for_request([](const auto& r) { return r.method == "PUT"; });
  ASSERT_TRUE(assignment);
  EXPECT_EQ(assignment->path, "/api/users/" + users->users.front().id + "/role");
  EXPECT_EQ(assignment->body, R"({"role_id":null})");
}

}  // namespace
}  // namespace orvel_nuv::api
