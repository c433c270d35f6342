/*
 * Checks the admin calls against a fake server: the query text they send, and what the background
 * tasks hand to their handlers. Tests that run a task first record the current thread as the UI
 * thread, then wait for the handler before reading its result. Scripted faults apply once, so
 * later requests in the same test get normal replies.
 */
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
  // Each Cyrillic letter is two UTF-8 bytes and so two escapes: "и" becomes %D0%B8. The ampersand
  // inside the name becomes %26, so it can't be read as the start of another pair.
  EXPECT_EQ(event_logs_path({.username = "иван & co", .offset = 40}),
            "/api/event-logs?username=%D0%B8%D0%B2%D0%B0%D0%BD%20%26%20co&offset=40");
}

TEST(AdminTasks, TheJournalTabAsksForTwoHundredEntriesOfTheChosenAction) {
  EXPECT_EQ(event_logs_path(journal_tab_query(std::nullopt)), "/api/event-logs?limit=200");
  EXPECT_EQ(event_logs_path(journal_tab_query(models::JournalAction::LoginFailed)),
            "/api/event-logs?action=login_failed&limit=200");

  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  // Stays empty until the handler runs, which tells "not finished yet" apart from a finished call
  // that failed.
  std::optional<ApiResult<std::vector<models::EventLog>>> logs;
  load_event_logs_task(f.client, models::JournalAction::Login, [&](auto result) { logs = std::move(result); });
  ASSERT_TRUE(testing::drain_until([&] { return logs.has_value(); }));
  ASSERT_TRUE(*logs) << logs->error().to_string();
  EXPECT_EQ(f.server.requests().back().query, "action=login&limit=200");
  for (const auto& entry : **logs) EXPECT_EQ(entry.action, models::JournalAction::Login);
}

TEST(AdminTasks, TheUsersLoadHandsOnEachListsOutcome) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  // This load must come before sign_in: without a token both lists fail with the same error, and
  // the server sees no request at all.
  testing::Posted<UsersAndRoles> signed_out;
  load_users_task(f.client, signed_out.handler());
  ASSERT_TRUE(signed_out.wait());
  EXPECT_EQ(signed_out.value->users.error(), no_token_error());
  EXPECT_EQ(signed_out.value->users.error().to_string(), "Auth: Нет токена");
  EXPECT_EQ(signed_out.value->roles.error(), no_token_error());
  EXPECT_TRUE(f.server.requests().empty());

  f.sign_in();
  // Only the roles call fails, which shows that one list's error leaves the other's data intact.
  f.server.script("GET", "/api/roles", Fault::reply(500, "down").once());
  testing::Posted<UsersAndRoles> roles_failed;
  load_users_task(f.client, roles_failed.handler());
  ASSERT_TRUE(roles_failed.wait());
  EXPECT_TRUE(roles_failed.value->users && !roles_failed.value->users->users.empty());
  EXPECT_EQ(roles_failed.value->roles.error(), (ApiError{ApiError::Server{500, "down"}}));

  // 204 counts as a success status, but its empty body can't be decoded into a user list, so the
  // error is Network and not Server. The roles load again, as the scripted 500 is used up.
  f.server.script("GET", "/api/users", Fault::reply(204, "").once());
  testing::Posted<UsersAndRoles> empty_reply;
  load_users_task(f.client, empty_reply.handler());
  ASSERT_TRUE(empty_reply.wait());
  ASSERT_FALSE(empty_reply.value->users);
  EXPECT_TRUE(std::holds_alternative<ApiError::Network>(empty_reply.value->users.error().value));
  EXPECT_TRUE(empty_reply.value->roles);

  testing::Posted<ApiResult<std::vector<models::Role>>> roles;
  load_roles_task(f.client, roles.handler());
  ASSERT_TRUE(roles.wait());
  EXPECT_TRUE(*roles.value && !(*roles.value)->empty());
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
  // The outer optional says whether the handler ran, the inner one whether the server refused. A
  // successful assignment would give an outer value holding an empty inner one.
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
  // Searched for by method, since the list reloads follow the PUT and it is no longer the last
  // request.
  const auto assignment = f.server.wait_for_request([](const auto& r) { return r.method == "PUT"; });
  ASSERT_TRUE(assignment);
  EXPECT_EQ(assignment->path, "/api/users/" + users->users.front().id + "/role");
  // No role is sent as an explicit null, not as a missing key.
  EXPECT_EQ(assignment->body, R"({"role_id":null})");
}

}  // namespace
}  // namespace orvel_nuv::api
