/*
 * Runs the authentication calls and the background tasks built on them against a fake server. A
 * fixture's server answers by itself unless a test scripts a fault for a method and path; the
 * tests then look at the typed result, the requests the server received and the captured log. The
 * task tests also play the UI thread: they record the current thread as such and drain its queue
 * by hand, because the tasks deliver their results through that queue.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "orvel_nuv/api/auth_tasks.h"
#include "orvel_nuv/api/client.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/testing/wait_until.h"
#include "orvel_nuv/api/testing/server_fixture.h"

namespace orvel_nuv::api {
namespace {

using models::AuthError;
using models::AuthErrorCode;
using tests::fake_server::Fault;

using Fixture = testing::ServerFixture;

// Gives a default AuthError when the result is a success or another kind of error, so the caller's
// comparison can still run after the failed expectation.
AuthError auth_error_of(const ApiResult<models::AuthResponse>& result) {
  EXPECT_FALSE(result);
  if (result) return {};
  const auto* auth = std::get_if<ApiError::Auth>(&result.error().value);
  EXPECT_NE(auth, nullptr) << result.error().to_string();
  return auth ? auth->error : AuthError{};
}

TEST(AuthCalls, LoginGivesTheSessionAndMeTheUser) {
  Fixture f;
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  const auto login = f.client.login("operator", "operator");
  ASSERT_TRUE(login) << login.error().to_string();
  EXPECT_FALSE(login->token.empty());
  EXPECT_EQ(login->user.username, "operator");
  EXPECT_EQ(log.count("API POST /api/auth/login user=operator"), 1u);

  // Login does not store the token in the client; the caller has to, or the next call fails for
  // want of one.
  f.client.set_token(login->token);
  const auto me = f.client.me();
  ASSERT_TRUE(me) << me.error().to_string();
  EXPECT_EQ(me->username, "operator");
  EXPECT_EQ(f.server.requests().back().header("Authorization"), "Bearer " + login->token);
}

TEST(AuthCalls, RegistrationSendsANullDisplayNameAndNeverLogsThePassword) {
  Fixture f;
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  const auto registered = f.client.register_user("inspector", "пароль-секрет", std::nullopt);
  ASSERT_TRUE(registered) << registered.error().to_string();
  EXPECT_EQ(registered->user.username, "inspector");
  // An absent display name is sent as an explicit null, not left out of the body.
  EXPECT_NE(f.server.requests().back().body.find(R"("display_name":null)"), std::string::npos);
  EXPECT_EQ(log.count("API POST /api/auth/register user=inspector"), 1u);
  for (const auto& m : log.messages()) EXPECT_EQ(m.find("пароль-секрет"), std::string::npos) << m;
}

TEST(AuthCalls, RefusalsCarryTheServersAuthErrorOrTheFallback) {
  Fixture f;
  // The server's own refusal.
  EXPECT_EQ(auth_error_of(f.client.login("operator", "wrong")).code, AuthErrorCode::InvalidCredentials);

  // An HTML page does not parse as an AuthError, so login reports its fallback, whatever the
  // status.
  f.server.script("POST", "/api/auth/login", Fault::reply(401, "<html>401</html>", "text/html").once());
  EXPECT_EQ(auth_error_of(f.client.login("operator", "operator")),
            (AuthError{"Неизвестная ошибка", AuthErrorCode::ServerError, std::nullopt}));

  // A registration answered 200 instead of 201 is a refusal.
  const auto session = f.client.login("operator", "operator");
  // Taken before the register fault is scripted; its token serves the token checks further down.
  ASSERT_TRUE(session);
  // The body looks like a session but is read as a refusal, because the status is not 201. It has
  // no error fields, so the fallback's ServerError code comes out.
  f.server.script("POST", "/api/auth/register", Fault::reply(200, R"({"token":"t","user":{},"expires_at":""})").once());
  EXPECT_EQ(auth_error_of(f.client.register_user("x1", "secret123", "X")).code, AuthErrorCode::ServerError);

  f.client.set_token(session->token);
  // This 401 carries no AuthError to read, so the token check supplies its own text and code.
  f.server.script("GET", "/api/auth/me", Fault::reply(401, "").once());
  const auto me = f.client.me();
  ASSERT_FALSE(me);
  EXPECT_EQ(me.error(), (ApiError{ApiError::Auth{{"Токен недействителен", AuthErrorCode::TokenExpired, std::nullopt}}}));

  // No fault is scripted now: the fake server itself rejects the token, and its own code must come
  // through instead of the substitute.
  f.client.set_token("not-a-token");
  const auto stale = f.client.me();
  ASSERT_FALSE(stale);
  EXPECT_EQ(std::get<ApiError::Auth>(stale.error().value).error.code, AuthErrorCode::InvalidToken);
}

TEST(AuthCalls, OnlyARefusalOfTheTokenMakesMeAnAuthError) {
  Fixture f;
  f.sign_in();
  const std::string token_expired = R"({"error":"Сессия истекла","code":"token_expired"})";
  const std::string server_error = R"({"error":"База недоступна","code":"server_error"})";
  struct Case {
    unsigned status;
    std::string body;
    // The code expected in an Auth error; absent when the failure must stay a Server error and
    // leave the token alone.
    std::optional<AuthErrorCode> refusal;
  } cases[] = {
      {401, "", AuthErrorCode::TokenExpired},
      {403, R"({"error":"Нет прав","code":"forbidden"})", AuthErrorCode::Forbidden},
      {500, token_expired, AuthErrorCode::TokenExpired},
      {502, "<html>Bad Gateway</html>", std::nullopt},
      {500, server_error, std::nullopt},
      {404, "", std::nullopt},
  };
  // The two 500 rows differ just in the code inside the body, which shows that the body can refuse
  // a token where the status does not. The 403 row shows the reverse: its code is no token code,
  // yet the status is enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    // Scripted for one request, so a row's reply cannot leak into the next row.
    f.server.script("GET", "/api/auth/me", Fault::reply(c.status, c.body).once());
    const auto me = f.client.me();
    ASSERT_FALSE(me);
    if (c.refusal) {
      const auto* auth = std::get_if<ApiError::Auth>(&me.error().value);
      ASSERT_NE(auth, nullptr) << me.error().to_string();
      EXPECT_EQ(auth->error.code, *c.refusal);
    } else {
      // Status and body must both survive, since the caller shows them to the user.
      EXPECT_EQ(me.error(), (ApiError{ApiError::Server{static_cast<std::uint16_t>(c.status), c.body}}));
    }
  }
}

TEST(AuthCalls, AHugeRefusalTextIsKeptAsItsFirstLineAndItsLength) {
  Fixture f;
  // The Russian words take 40 bytes in UTF-8 (19 two-byte letters and 2 spaces), so the text is
  // 1048616 bytes long. The reported length counts bytes, not letters.
  const std::string text = "Слишком много попыток" + std::string(std::size_t{1} << 20, '!');
  f.server.script("POST", "/api/auth/login",
                  Fault::reply(429, R"({"error":")" + text + R"(","code":"invalid_credentials"})").once());
  const AuthError refusal = auth_error_of(f.client.login("operator", "operator"));
  EXPECT_EQ(refusal.code, AuthErrorCode::InvalidCredentials);
  // The cut applies to the text inside the parsed refusal. Cutting the raw JSON first would make
  // it unreadable and lose the code checked above.
  EXPECT_LE(refusal.error.size(), ERROR_TEXT_LIMIT + 32);
  EXPECT_TRUE(refusal.error.starts_with("Слишком много попыток!!!")) << refusal.error;
  EXPECT_TRUE(refusal.error.ends_with(fmt::format("… ({} bytes)", text.size()))) << refusal.error;
}

TEST(AuthCalls, MeWithoutATokenSendsNothing) {
  Fixture f;
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  const auto me = f.client.me();
  ASSERT_FALSE(me);
  EXPECT_EQ(me.error(), no_token_error());
  // The call is logged before the token is looked up, so the line appears although no request
  // leaves the client.
  EXPECT_EQ(log.count("API GET /api/auth/me"), 1u);
  EXPECT_TRUE(f.server.requests().empty());
}

TEST(AuthCalls, TransportFailuresAreNetworkErrors) {
  Fixture f;
  // No status arrives at all, so there is nothing to judge as a refusal.
  f.server.script("POST", "/api/auth/login", Fault::drop());
  const auto login = f.client.login("operator", "operator");
  ASSERT_FALSE(login);
  EXPECT_TRUE(std::holds_alternative<ApiError::Network>(login.error().value)) << login.error().to_string();
}

// Runs the UI thread's queue until `done` holds.
template <class Done>
bool drain_until(Done done) {
  // Each poll runs the queued tasks on the calling thread. Waiting without draining would never
  // see a result, since nothing else runs the queue here.
  return qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return done();
  });
}

TEST(AuthTasks, TheSubmitTaskHandsTheWholeResultToTheUiThread) {
  // Makes the test's own thread the UI thread, so that a handler run by drain_until sees
  // is_ui_thread() as true.
  qelt2::async_runtime::record_ui_thread();
  Fixture f;
  // The outer optional tells whether the handler has run, the inner result whether the call
  // succeeded; hence the double dereference below.
  std::optional<ApiResult<models::AuthResponse>> result;
  bool on_ui_thread = false;
  auth_submit_task(f.client, AuthMode::Register, "dispatcher", "secret123", "", [&](auto r) {
    on_ui_thread = qelt2::async_runtime::is_ui_thread();
    result = std::move(r);
  });
  ASSERT_TRUE(drain_until([&] { return result.has_value(); }));
  EXPECT_TRUE(on_ui_thread);
  ASSERT_TRUE(*result) << result->error().to_string();
  // The empty display name given to the task must reach the server as null.
  EXPECT_NE(f.server.requests().back().body.find(R"("display_name":null)"), std::string::npos);
}

TEST(AuthTasks, TheSessionCheckLeavesTheExpiryUnknownOrReportsTheRefusal) {
  qelt2::async_runtime::record_ui_thread();
  Fixture f;
  const std::string token = f.sign_in("viewer");
  AuthCtx auth{f.client};
  // The task clears this flag but does not set it. Setting it here gives the wait below something
  // to wait for.
  auth.busy.set(true);
  check_session_task(auth);
  ASSERT_TRUE(drain_until([&] { return !auth.busy.get_untracked(); }));
  const auto session = auth.current_user.get_untracked();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->token, token);
  // The me call returns a user and no expiry, so the session cannot know one.
  EXPECT_EQ(session->expires_at, std::nullopt);
  EXPECT_EQ(session->user.username, "viewer");

  // Clears the result of the first check, so that a leftover session cannot hide a failure of the
  // second.
  auth.current_user.set(std::nullopt);
  f.client.set_token(std::nullopt);
  auth.busy.set(true);
  qelt2::testing::LogCapture log("orvel_nuv::auth");
  check_session_task(auth);
  ASSERT_TRUE(drain_until([&] { return !auth.busy.get_untracked(); }));
  EXPECT_EQ(auth.current_user.get_untracked(), std::nullopt);
  // A missing token is an Auth error, so it gets the refusal prefix, although the server was never
  // asked.
  EXPECT_EQ(auth.auth_error.get_untracked(), "Токен недействителен: Auth: Нет токена");
  EXPECT_EQ(log.count("Ошибка переключения аккаунта: Auth: Нет токена"), 1u);

  // A server that fails says so, and the token stays.
  f.client.set_token(token);
  f.server.script("GET", "/api/auth/me", Fault::reply(502, "Bad Gateway").once());
  auth.busy.set(true);
  check_session_task(auth);
  ASSERT_TRUE(drain_until([&] { return !auth.busy.get_untracked(); }));
  EXPECT_EQ(auth.current_user.get_untracked(), std::nullopt);
  // A Server error is shown without the prefix, since it says nothing about the token.
  EXPECT_EQ(auth.auth_error.get_untracked(), "Server 502: Bad Gateway");
  EXPECT_EQ(f.client.token(), token);
}

}  // namespace
}  // namespace orvel_nuv::api
