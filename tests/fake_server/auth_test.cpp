/*
 * Drives the sign-in, registration and permission rules over HTTP, against a server started anew
 * for each test. Helpers from the loopback client send a request or log in and give back the reply
 * or the token. The tests then check statuses and JSON bodies, and read the journal through its
 * own endpoint.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/testing/loopback_client.h"

namespace tests::fake_server {
namespace {

using nlohmann::json;
namespace client = testing;

class AuthTest : public ::testing::Test {
 protected:
  // A fatal assertion in `SetUp` keeps the test body from running without a server.
  void SetUp() override { ASSERT_TRUE(server.start()); }
  FakeServer server;
};

// With exceptions off, a body that is not JSON gives a discarded value, so it shows up as a failed
// expectation rather than a throw.
json body_of(const client::HttpReply& reply) { return json::parse(reply.body, nullptr, false); }

TEST_F(AuthTest, LoginGivesATokenAndTheUserWithTheRolesPermissions) {
  const auto reply = client::request(server.port(), "POST", "/api/auth/login",
                                     R"({"username":"operator","password":"operator"})");
  ASSERT_EQ(reply.status, 200u);
  const json auth = body_of(reply);
  EXPECT_FALSE(auth["token"].get<std::string>().empty());
  EXPECT_TRUE(auth["expires_at"].is_string());
  EXPECT_EQ(auth["user"]["username"], "operator");
  // Tied to the operator role in the demo data: a permission added to or taken from that role
  // changes this count.
  EXPECT_EQ(auth["user"]["permissions"].size(), 26u);
  EXPECT_FALSE(auth["user"].contains("password_hash"));

  // The same user must come back when only the token identifies them.
  const json me = body_of(client::get(server.port(), "/api/auth/me", auth["token"]));
  EXPECT_EQ(me["username"], "operator");
  EXPECT_FALSE(me.contains("password_hash"));
}

// One row for each refusal. An empty `token` stands for a request without a sign-in, and an empty
// `missing_permission` means that the reply must not name one.
TEST_F(AuthTest, RefusalsCarryTheAuthErrorBody) {
  // Logged in once before the table, since the rows expecting 403 need a valid token whose role
  // lacks the permission.
  const std::string viewer = client::login(server.port(), "viewer", "viewer");
  ASSERT_FALSE(viewer.empty());
  struct Case {
    const char* method;
    const char* target;
    const char* body;
    std::string token;
    unsigned status;
    const char* code;
    const char* missing_permission;
  } cases[] = {
      {"POST", "/api/auth/login", R"({"username":"operator","password":"wrong"})", "", 401, "invalid_credentials", ""},
      {"POST", "/api/auth/login", R"({"username":"nobody","password":"operator"})", "", 401, "invalid_credentials", ""},
      {"POST", "/api/auth/login", "not json", "", 400, "invalid_credentials", ""},
      {"GET", "/api/devices", "", "", 401, "invalid_token", ""},
      {"GET", "/api/devices", "", "not-a-token", 401, "invalid_token", ""},
      {"GET", "/api/auth/me", "", "", 401, "invalid_token", ""},
      {"POST", "/api/devices", "{}", viewer, 403, "forbidden", "devices:create"},
      {"PUT", "/api/server/config", "{}", viewer, 403, "forbidden", "server:config:update"},
      {"POST", "/api/auth/register", R"({"username":"viewer","password":"secret123"})", "", 409,
       "user_already_exists", ""},
      {"POST", "/api/auth/register", R"({"username":"newbie","password":"123"})", "", 400, "weak_password", ""},
  };
  for (const Case& c : cases) {
    // Names the row in the failure message, as the expectations below are shared by the whole
    // table.
    SCOPED_TRACE(std::string(c.method) + " " + c.target + " " + c.body);
    const auto reply = client::request(server.port(), c.method, c.target, c.body, c.token);
    EXPECT_EQ(reply.status, c.status);
    const json error = body_of(reply);
    EXPECT_TRUE(error["error"].is_string());
    EXPECT_EQ(error["code"], c.code);
    // `value` gives the empty default when the key is absent, so one comparison serves both sorts
    // of row.
    EXPECT_EQ(error.value("missing_permission", ""), c.missing_permission);
  }
}

// The four lists need only the viewer's permissions; the status is asked for without a token.
TEST_F(AuthTest, ViewerReadsButTheStatusNeedsNoToken) {
  const std::string viewer = client::login(server.port(), "viewer", "viewer");
  for (const char* target : {"/api/devices", "/api/facilities", "/api/schedules", "/api/event-logs"})
    EXPECT_EQ(client::get(server.port(), target, viewer).status, 200u) << target;
  const auto status = client::get(server.port(), "/api/status");
  ASSERT_EQ(status.status, 200u);
  EXPECT_EQ(body_of(status)["devices_total"], 50);
}

// Registers a user with a non-ASCII name and a null display name, logs in with the right password,
// then fails once with its last digit changed.
TEST_F(AuthTest, RegisteredUserCanLogInAndFailedLoginsAreJournalled) {
  const auto registered = client::request(server.port(), "POST", "/api/auth/register",
                                          R"({"username":"новичок","password":"secret123","display_name":null})");
  ASSERT_EQ(registered.status, 201u);
  EXPECT_EQ(body_of(registered)["user"]["username"], "новичок");
  EXPECT_FALSE(client::login(server.port(), "новичок", "secret123").empty());
  EXPECT_TRUE(client::login(server.port(), "новичок", "secret124").empty());

  const std::string token = client::login(server.port(), "operator", "operator");
  const json failed = body_of(client::get(server.port(), "/api/event-logs?action=login_failed&limit=200", token));
  // Stops here on an empty list, since the next line reads the first entry.
  ASSERT_FALSE(failed.empty());
  // The failed attempt was for a known user, so the entry carries that user's name, and it is
  // expected first.
  EXPECT_EQ(failed[0]["username"], "новичок");
  // Shows that the `action` filter lets no other kind of entry through.
  for (const json& entry : failed) EXPECT_EQ(entry["action"], "login_failed");
}

}  // namespace
}  // namespace tests::fake_server
