#include "orvel_nuv/pages/login/submit_auth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "orvel_nuv/api/live_events.h"
#include "orvel_nuv/components/sidebar/sidebar.h"
#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/pages/login/server_address.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "tests/fake_server/fake_server.h"

namespace orvel_nuv::pages::login {
namespace {

using models::AuthErrorCode;

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The login layer against the loopback server, saving into a configuration of its own, in a
// folder no other run of the suite shares.
struct LoginFixture {
  explicit LoginFixture(const config::Settings& settings = {})
      : keys(dir / "token.key"),
        layer{api::AuthCtx{api::ApiClient("")},
              context::make_app_ctx(settings, qelt2::signal::Signal<std::string>(""), nullptr,
                                    config::ConfigFile{dir / "config.json", &keys}),
              prefilled_login_form(settings)} {
    const auto started = server.start();
    EXPECT_TRUE(started) << started.error();
  }
  // A login starts the live listener; it ends with the server it listens to.
  ~LoginFixture() {
    api::live_listener().end();
    layer.app.settings->flush(std::chrono::seconds(30));
  }

  // Fills the form and submits it, then runs the UI thread's tasks until the answer is applied.
  void submit(const std::string& user, const std::string& password, std::string address, bool register_mode = false) {
    layer.form.username.set(user);
    layer.form.password.set(password);
    layer.form.server_url.set(std::move(address));
    submit_auth(layer, register_mode);
    settle();
  }
  void settle() {
    EXPECT_TRUE(qelt2::testing::wait_until([&] {
      qelt2::async_runtime::drain_ui_tasks();
      return !layer.auth.busy.get_untracked();
    }));
  }
  // Signs in with the account's own name as its password and waits for the preload that
  // follows: it logs to the login's target, so it must not outlive the test's capture of it.
  void sign_in(const std::string& user, std::string address) {
    layer.app.devices.set(models::share_list(std::vector<models::Device>{}));
    submit(user, user, std::move(address));
    wait_for_preload();
  }
  // The preload after a login has run its calls and filled the lists.
  void wait_for_preload() {
    EXPECT_TRUE(qelt2::testing::wait_until([&] {
      qelt2::async_runtime::drain_ui_tasks();
      return !layer.app.devices.get_untracked()->empty();
    }));
  }
  std::size_t auth_requests() const {
    std::size_t n = 0;
    for (const auto& r : server.requests()) n += r.path.starts_with("/api/auth/");
    return n;
  }
  // Reads of the file wait for the pending save first: it lands on the settings' writer thread.
  void flush() { layer.app.settings->flush(std::chrono::seconds(30)); }
  config::Settings saved() {
    flush();
    return config::load(config::ConfigFile{dir / "config.json", &keys});
  }
  std::string file() {
    flush();
    return read_text(dir / "config.json");
  }

  qelt2::testing::TempDir dir;
  config::FileKeyStore keys;
  tests::fake_server::FakeServer server;
  LoginLayer layer;
};

TEST(SubmitAuth, AGoodLoginSignsInAndSavesTheAccountWithItsTokenProtected) {
  LoginFixture f;
  qelt2::testing::LogCapture log(LOG_TARGET);
  f.sign_in("operator", f.server.base_url());

  const auto user = f.layer.auth.current_user.get_untracked();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->user.username, "operator");
  EXPECT_TRUE(user->expires_at.has_value());
  EXPECT_EQ(f.layer.auth.api.token(), user->token);
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), std::nullopt);
  EXPECT_EQ(log.count("Авторизация: action=login, user=operator, server=" + f.server.base_url()), 1u);
  EXPECT_EQ(log.count("Авторизация успешна: operator"), 1u);
  for (const auto& line : log.messages()) EXPECT_EQ(line.find(user->token), std::string::npos) << line;

  const config::Settings saved = f.saved();
  ASSERT_EQ(saved.servers.size(), 1u);
  const config::SavedServer& server = saved.servers[0];
  EXPECT_EQ(server.url, f.server.base_url());
  EXPECT_EQ(server.name, f.server.base_url());
  ASSERT_EQ(server.accounts.size(), 1u);
  EXPECT_EQ(server.accounts[0].username, "operator");
  EXPECT_EQ(server.accounts[0].display_name, "Оператор Смены");
  EXPECT_EQ(server.accounts[0].auth_token, user->token);
  EXPECT_EQ(saved.active_server_id, server.id);
  EXPECT_EQ(server.active_account_id, server.accounts[0].id);
  EXPECT_EQ(f.layer.app.active_server_id.get_untracked(), server.id);
  EXPECT_EQ(f.layer.app.active_account_id.get_untracked(), server.accounts[0].id);
  EXPECT_EQ(f.file().find(user->token), std::string::npos) << "token in clear";

  // Signing in again on that address replaces the token of the one account.
  f.layer.auth.current_user.set(std::nullopt);
  f.sign_in("operator", f.server.base_url());
  const config::Settings again = f.saved();
  ASSERT_EQ(again.servers.size(), 1u);
  ASSERT_EQ(again.servers[0].accounts.size(), 1u);
  EXPECT_EQ(again.servers[0].accounts[0].id, server.accounts[0].id);
  EXPECT_EQ(again.servers[0].accounts[0].auth_token, f.layer.auth.current_user.get_untracked()->token);
}

// A failure told before the sign-in is no longer the state of things once the user is signed in
// again; a failed sign-in leaves it.
TEST(SubmitAuth, SigningInAgainEndsAFailureNoticeShownBefore) {
  LoginFixture f;
  context::show_notice(f.layer.app.notice, context::NoticeKind::Error, "scheduler.command_refused",
                       "Network: Failed to connect");
  f.submit("operator", "wrong", f.server.base_url());
  qelt2::async_runtime::drain_ui_tasks();
  ASSERT_TRUE(f.layer.app.notice.get_untracked().has_value());
  f.sign_in("operator", f.server.base_url());
  EXPECT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return !f.layer.app.notice.get_untracked().has_value();
  }));
}

TEST(SubmitAuth, ABadPasswordShowsTheInvalidCredentialsKeyAndSignsNobodyIn) {
  LoginFixture f;
  qelt2::testing::LogCapture log(LOG_TARGET);
  f.submit("operator", "wrong", f.server.base_url());
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), "auth.error.invalid_credentials");
  EXPECT_EQ(f.layer.auth.current_user.get_untracked(), std::nullopt);
  EXPECT_FALSE(f.layer.auth.busy.get_untracked());
  f.flush();
  EXPECT_FALSE(std::filesystem::exists(f.dir / "config.json"));
  std::size_t warnings = 0;
  for (const auto& line : log.messages()) warnings += line.starts_with("Авторизация не удалась: ");
  EXPECT_EQ(warnings, 1u);
  // The next submit clears the error while it runs. It is refused too: a sign-in would start
  // a preload that logs to the captured target after the test.
  f.layer.form.password.set("still wrong");
  submit_auth(f.layer, false);
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), std::nullopt);
  f.settle();
}

TEST(SubmitAuth, RegistrationOnANewAddressSavesTheServerUnderItsAddress) {
  LoginFixture f;
  f.layer.form.display_name.set("Инспектор");
  f.submit("inspector", "secret-42", f.server.base_url(), true);
  ASSERT_TRUE(f.layer.auth.current_user.get_untracked().has_value());
  f.wait_for_preload();
  const config::Settings saved = f.saved();
  ASSERT_EQ(saved.servers.size(), 1u);
  EXPECT_EQ(saved.servers[0].name, f.server.base_url());
  ASSERT_EQ(saved.servers[0].accounts.size(), 1u);
  EXPECT_EQ(saved.servers[0].accounts[0].display_name, "Инспектор");
  EXPECT_EQ(saved.servers[0].accounts[0].id.size(), 36u);
  // Registering the same name again is refused with its own key.
  f.layer.auth.current_user.set(std::nullopt);
  f.submit("inspector", "secret-42", f.server.base_url(), true);
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), "auth.error.user_exists");
}

TEST(SubmitAuth, NothingIsSentForEmptyFieldsABadAddressOrWhileARequestRuns) {
  LoginFixture f;
  qelt2::testing::LogCapture log(LOG_TARGET);
  f.submit("", "operator", f.server.base_url());
  f.submit("operator", "", f.server.base_url());
  EXPECT_EQ(log.count("Авторизация: пустые поля"), 2u);
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), std::nullopt);

  for (const char* address : {"ftp://127.0.0.1:1", "127.0.0.1:20070", "адрес"}) {
    f.layer.auth.auth_error.set(std::nullopt);
    f.submit("operator", "operator", address);
    EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), std::string(INVALID_ADDRESS_KEY)) << address;
  }

  f.layer.auth.busy.set(true);
  f.layer.form.server_url.set(f.server.base_url());
  submit_auth(f.layer, false);
  f.layer.auth.busy.set(false);
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(f.auth_requests(), 0u);
  EXPECT_EQ(f.layer.auth.current_user.get_untracked(), std::nullopt);
}

TEST(SubmitAuth, AnEmptyAddressUsesTheBuiltInOne) {
  LoginFixture f;
  qelt2::testing::LogCapture log(LOG_TARGET);
  f.submit("operator", "operator", "");
  EXPECT_EQ(f.layer.auth.api.base_url(), config::DEFAULT_SERVER_URL);
  EXPECT_EQ(log.count("Авторизация: action=login, user=operator, server=" + std::string(config::DEFAULT_SERVER_URL)),
            1u);
}

// Every spelling the URL parser reads: the scheme in any case, one to three slashes.
TEST(SubmitAuth, UserInfoInTheAddressIsNeitherSentLoggedNorSavedAndTheLiveSocketConnects) {
  for (const char* scheme : {"http://", "http:/", "http:///", "HTTP://"}) {
    SCOPED_TRACE(scheme);
    LoginFixture f;
    qelt2::testing::LogCapture log(LOG_TARGET);
    qelt2::testing::LogCapture client_log(api::CLIENT_LOG_TARGET);
    const std::string base = f.server.base_url();
    const std::string typed = scheme + std::string("admin:hunter2@") + base.substr(std::string("http://").size());
    f.submit("operator", "operator", typed);
    ASSERT_TRUE(f.layer.auth.current_user.get_untracked().has_value());
    // The preload logs its calls too; the capture must not end while it runs.
    f.wait_for_preload();
    EXPECT_EQ(f.layer.auth.api.base_url(), base);
    EXPECT_TRUE(f.server.wait_for_sockets(1));
    for (const auto& line : log.messages()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    for (const auto& line : client_log.messages()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    for (const auto& request : f.server.requests())
      EXPECT_FALSE(request.header("Authorization").starts_with("Basic")) << request.path;
    EXPECT_EQ(f.file().find("hunter2"), std::string::npos);
  }
}

TEST(SubmitAuth, ATokenTooLongToKeepFailsTheLoginAndLeavesTheSavedAccount) {
  LoginFixture f;
  f.sign_in("operator", f.server.base_url());
  const auto first = f.layer.auth.current_user.get_untracked();
  ASSERT_TRUE(first.has_value());
  const std::string before = f.file();

  f.layer.auth.current_user.set(std::nullopt);
  const std::string huge(MAX_TOKEN_BYTES + 1, 't');
  const std::string reply = R"({"token":")" + huge +
                            R"(","user":{"id":"u1","username":"operator","display_name":null,)"
                            R"("created_at":"2026-01-01T00:00:00Z","role_id":null,"role_name":null,"permissions":[]},)"
                            R"("expires_at":"2026-12-31T00:00:00Z"})";
  f.server.script("POST", "/api/auth/login", tests::fake_server::Fault::reply(200, reply).once());
  f.submit("operator", "operator", f.server.base_url());
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), "auth.error.network");
  EXPECT_EQ(f.layer.auth.current_user.get_untracked(), std::nullopt);
  EXPECT_NE(f.layer.auth.api.token(), huge);
  EXPECT_EQ(f.file(), before);
  const config::Settings saved = f.saved();
  ASSERT_EQ(saved.servers.size(), 1u);
  ASSERT_EQ(saved.servers[0].accounts.size(), 1u);
  EXPECT_EQ(saved.servers[0].accounts[0].auth_token, first->token);
}

TEST(SubmitAuth, EveryFailureMapsToAFormKey) {
  struct Case {
    AuthErrorCode code;
    std::string_view key;
  };
  const Case cases[] = {
      {AuthErrorCode::InvalidCredentials, "auth.error.invalid_credentials"},
      {AuthErrorCode::UserAlreadyExists, "auth.error.user_exists"},
      {AuthErrorCode::InvalidToken, "auth.error.network"},
      {AuthErrorCode::TokenExpired, "auth.error.token_expired"},
      {AuthErrorCode::WeakPassword, "auth.error.weak_password"},
      {AuthErrorCode::Forbidden, "auth.error.network"},
      {AuthErrorCode::ServerError, "auth.error.network"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(auth_error_key(api::ApiError{api::ApiError::Auth{{.error = "x", .code = c.code, .missing_permission = std::nullopt}}}), c.key);
  EXPECT_EQ(auth_error_key(api::ApiError{api::ApiError::Network{"refused"}}), "auth.error.network");
  EXPECT_EQ(auth_error_key(api::ApiError{api::ApiError::Server{500, "oops"}}), "auth.error.network");
}

TEST(SubmitAuth, ADroppedConnectionShowsTheNetworkKey) {
  LoginFixture f;
  f.server.script("POST", "/api/auth/login", tests::fake_server::Fault::drop().once());
  f.submit("operator", "operator", f.server.base_url());
  EXPECT_EQ(f.layer.auth.auth_error.get_untracked(), "auth.error.network");
}

// The operator's role may read users, roles and the journal; the engineer's may not. (The
// viewer's read-only role may read all three, so it sees the administration entry too.)
TEST(SubmitAuth, TheSignedInAccountDecidesWhetherTheRailOffersAdministration) {
  struct Case {
    const char* account;
    std::size_t rail_icons;
  };
  for (const Case& c : {Case{"operator", 7}, Case{"engineer", 6}, Case{"viewer", 7}}) {
    LoginFixture f;
    f.sign_in(c.account, f.server.base_url());
    ASSERT_TRUE(f.layer.auth.current_user.get_untracked().has_value()) << c.account;
    qelt2::provide_context(f.layer.app);
    qelt2::provide_context(f.layer.auth);
    qelt2::widgets::testing::WidgetHarness h{{.viewport = {72, 640}}};
    h.mount(*components::sidebar::app_sidebar());
    h.frame();
    std::size_t icons = 0;
    while (h.find("Tooltip", icons)) ++icons;
    EXPECT_EQ(icons, c.rail_icons) << c.account;
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::login
