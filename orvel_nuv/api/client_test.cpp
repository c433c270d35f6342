#include "orvel_nuv/api/client.h"

#include <gtest/gtest.h>

#include "qelt2/core/testing/log_capture.h"
#include "orvel_nuv/api/testing/server_fixture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

struct Fixture : testing::ServerFixture {
  Fixture() { client.set_token("secret-token"); }
};

ApiError server_error(std::uint16_t status, std::string body) { return {ApiError::Server{status, std::move(body)}}; }

TEST(ApiClient, WithoutATokenACallIsRefusedAndNothingIsSent) {
  Fixture f;
  f.client.set_token(std::nullopt);
  const auto result = f.client.fetch<std::vector<json::Value>>({"GET", "/api/devices", {}, Accept::Ok});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), no_token_error());
  EXPECT_EQ(result.error().to_string(), "Auth: Нет токена");
  EXPECT_TRUE(f.server.requests().empty());
}

TEST(ApiClient, StatusesMapToSuccessOrServerErrors) {
  struct Case {
    Accept accept;
    unsigned status;
    std::string body;
    std::optional<ApiError> expected;  // none: success
  };
  const std::vector<Case> cases = {
      {Accept::Ok, 200, "[]", std::nullopt},
      {Accept::Ok, 204, "", server_error(204, "")},
      {Accept::Ok, 201, "[]", server_error(201, "[]")},
      {Accept::Created, 201, "", std::nullopt},
      {Accept::NoContent, 204, "", std::nullopt},
      {Accept::NoContent, 200, "", server_error(200, "")},
      {Accept::AnySuccess, 202, "", std::nullopt},
      {Accept::AnySuccess, 404, "not found", server_error(404, "not found")},
      {Accept::Ok, 500, "упало", server_error(500, "упало")},
  };
  Fixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    f.server.script("GET", "/api/devices", Fault::reply(c.status, c.body, "text/plain").once());
    const auto result = f.client.execute({"GET", "/api/devices", {}, c.accept});
    if (c.expected) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error(), *c.expected);
    } else {
      EXPECT_TRUE(result) << result.error().to_string();
    }
  }
  EXPECT_EQ(server_error(404, "not found").to_string(), "Server 404: not found");
}

TEST(ApiClient, RepliesThatDoNotFitTheRecordAreNetworkErrors) {
  Fixture f;
  f.server.script("GET", "/api/devices", Fault::reply(200, "[]").once());
  const auto empty = f.client.fetch<std::vector<json::Value>>({"GET", "/api/devices", {}, Accept::Ok});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  f.server.script("GET", "/api/devices", Fault::reply(200, "<html><body>прокси</body></html>", "text/html").once());
  const auto html = f.client.fetch<std::vector<json::Value>>({"GET", "/api/devices", {}, Accept::Ok});
  ASSERT_FALSE(html);
  const auto* network = std::get_if<ApiError::Network>(&html.error().value);
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(network->message.starts_with("error decoding response body: ")) << network->message;
}

TEST(ApiClient, SendsTheBearerTokenAndTheJsonBody) {
  Fixture f;
  f.server.script("POST", "/api/devices", Fault::reply(201, "{}").once());
  ASSERT_TRUE(f.client.execute({"POST", "/api/devices", R"({"name":"Счётчик"})", Accept::Created}));
  const auto request = f.server.wait_for_request([](const auto& r) { return r.method == "POST"; });
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header("Authorization"), "Bearer secret-token");
  EXPECT_EQ(request->header("Content-Type"), "application/json");
  EXPECT_EQ(request->body, R"({"name":"Счётчик"})");
}

TEST(ApiClient, TheBaseUrlIsJoinedWithoutNormalising) {
  Fixture f;
  f.client.set_base_url(f.server.base_url() + "/");
  EXPECT_EQ(f.client.url("/api/devices"), f.server.base_url() + "//api/devices");
  (void)f.client.execute({"GET", "/api/devices", {}, Accept::AnySuccess});
  const auto request = f.server.wait_for_request([](const auto&) { return true; });
  ASSERT_TRUE(request);
  EXPECT_EQ(request->path, "//api/devices");
}

TEST(ApiClient, UnreachableServersAndUnusableRequestsAreNetworkErrors) {
  Fixture f;
  const std::uint16_t port = f.server.port();
  f.server.stop();
  for (const std::string& base : {"http://127.0.0.1:" + std::to_string(port), std::string("not a url")}) {
    SCOPED_TRACE(base);
    f.client.set_base_url(base);
    const auto result = f.client.execute({"GET", "/api/devices", {}, Accept::Ok});
    ASSERT_FALSE(result);
    const auto* network = std::get_if<ApiError::Network>(&result.error().value);
    ASSERT_NE(network, nullptr);
    EXPECT_FALSE(network->message.empty());
  }
  // A token that would split the header is never sent.
  f.client.set_token("bad\r\nX-Injected: 1");
  EXPECT_FALSE(f.client.execute({"GET", "/api/devices", {}, Accept::Ok}));
}

TEST(ApiClient, TheTokenIsNeverLoggedAndPlainHttpToAnotherHostIsWarnedOnce) {
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  ApiClient client("http://127.0.0.1:1");
  client.set_token("very-secret");
  client.set_token(std::nullopt);
  client.set_base_url("http://meters.example:8080");
  client.set_base_url("http://meters.example:8080");
  client.set_base_url("https://meters.example");
  const auto messages = log.messages();
  EXPECT_EQ(log.count("API токен установлен"), 1u);
  EXPECT_EQ(log.count("API токен очищен"), 1u);
  const auto warnings = std::count_if(messages.begin(), messages.end(),
                                      [](const std::string& m) { return m.find("без TLS") != std::string::npos; });
  EXPECT_EQ(warnings, 1);
  for (const auto& m : messages) EXPECT_EQ(m.find("very-secret"), std::string::npos) << m;
}

TEST(ApiError, DebugFormNamesTheVariantAndItsPayload) {
  EXPECT_EQ(ApiError{ApiError::Network{"timed out"}}.debug_text(), R"(Network("timed out"))");
  EXPECT_EQ(server_error(404, "nf").debug_text(), R"(Server(404, "nf"))");
  EXPECT_EQ(no_token_error().debug_text(),
            R"(Auth(AuthError { error: "Нет токена", code: InvalidToken, missing_permission: None }))");
}

}  // namespace
}  // namespace orvel_nuv::api
