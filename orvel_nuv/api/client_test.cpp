/*
 * Runs `ApiClient` against a scripted fake server and checks both ends of a call: the result the
 * caller gets and the request the server recorded. The tests on replies script an answer, make a
 * call, then look at which `ApiError` variant comes back, because the variant separates a refused
 * token from a server status and from a network failure. The tests on log output create the log
 * capture before the action under test, so that its messages fall inside the capture.
 */
#include "orvel_nuv/api/client.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "qelt2/core/testing/log_capture.h"
#include "orvel_nuv/api/testing/server_fixture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

// The token is set up front because an authorised call without one is refused before it reaches
// the server; the test of that refusal clears it again.
struct Fixture : testing::ServerFixture {
  Fixture() { client.set_token("secret-token"); }
};

ApiError server_error(std::uint16_t status, std::string body) { return {ApiError::Server{status, std::move(body)}}; }

// The result must equal `no_token_error()` and the server's record must stay empty: together they
// show that the token is looked up before the exchange, so a signed-out client causes no traffic.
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
  // The rows pair an accepted set with a status inside or outside it. `Ok` means 200 alone: 201
  // and 204 come back as `Server` errors that carry the status and the body. `NoContent` likewise
  // refuses 200, while `AnySuccess` takes 202 but not 404.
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
    // `execute` ignores the body, so an empty or non-JSON one cannot fail a row whose status is
    // accepted.
    f.server.script("GET", "/api/devices", Fault::reply(c.status, c.body, "text/plain").once());
    const auto result = f.client.execute({"GET", "/api/devices", {}, c.accept});
    if (c.expected) {
      // A fatal assertion, since the next line may read `error()` only of a result that holds one.
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error(), *c.expected);
    } else {
      // gtest evaluates the streamed text only when the check fails, so `error()` is not touched
      // on a success.
      EXPECT_TRUE(result) << result.error().to_string();
    }
  }
  EXPECT_EQ(server_error(404, "not found").to_string(), "Server 404: not found");
}

// An accepted status is not enough for `fetch`: the body must also decode. "[]" is a success
// holding an empty vector, whereas an HTML page sent with status 200 becomes a `Network` error,
// not a `Server` one.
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
  // Only the prefix is compared, as the text after it is the JSON reader's own description.
  EXPECT_TRUE(network->message.starts_with("error decoding response body: ")) << network->message;
}

// The record on the server's side is what counts here: the header must be "Bearer " plus the
// token, and the body must arrive byte for byte, Cyrillic letters included.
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
  // The slash that ends the base and the one that starts the path both stay, giving
  // "//api/devices". `url` and the request really sent must agree on this.
  EXPECT_EQ(f.client.url("/api/devices"), f.server.base_url() + "//api/devices");
  (void)f.client.execute({"GET", "/api/devices", {}, Accept::AnySuccess});
  const auto request = f.server.wait_for_request([](const auto&) { return true; });
  ASSERT_TRUE(request);
  EXPECT_EQ(request->path, "//api/devices");
}

// A user name and password in the address go neither to the server nor to the log.
TEST(ApiClient, UserInformationInTheAddressIsNeverSent) {
  Fixture f;
  const std::string token = f.sign_in();
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  const std::string with_user = "http:/user:secret@" + f.server.base_url().substr(std::string_view("http://").size());
  // The address can enter through the constructor or through `set_base_url`; one pass covers each
  // way, and both must drop the user information from `base_url()`.
  for (const bool at_construction : {true, false}) {
    const ApiClient client(at_construction ? with_user : f.server.base_url());
    if (!at_construction) client.set_base_url(with_user);
    // This client is built afresh in the pass and shares no state with the fixture's, so it needs
    // the token given to it.
    client.set_token(token);
    EXPECT_EQ(client.base_url(), f.server.base_url());
    ASSERT_TRUE(client.execute({"GET", "/api/devices", {}, Accept::AnySuccess}));
  }
  std::size_t sent = 0;
  for (const auto& request : f.server.requests()) {
    // The server's record also holds requests on other paths, such as the sign-in, which are not
    // under test.
    if (request.path != "/api/devices") continue;
    ++sent;
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token);
  }
  // One request for each pass of the loop; without this count the header check above could pass by
  // matching nothing.
  EXPECT_EQ(sent, 2u);
  for (const auto& m : log.messages()) EXPECT_EQ(m.find("secret@"), std::string::npos) << m;
}

TEST(ApiClient, UnreachableServersAndUnusableRequestsAreNetworkErrors) {
  Fixture f;
  // Read before the server stops, so that the first address points at a port that has just lost
  // its listener.
  const std::uint16_t port = f.server.port();
  f.server.stop();
  // Both elements must be `std::string`, because a braced list of mixed types would not deduce;
  // hence the explicit conversion of the literal.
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

// Matches a fragment of the warning, so the rest of its wording, such as an address, does not
// affect the count.
std::size_t plain_http_warnings(const qelt2::testing::LogCapture& log) {
  const auto messages = log.messages();
  return static_cast<std::size_t>(std::ranges::count_if(
      messages, [](const std::string& m) { return m.find("без TLS") != std::string::npos; }));
}

TEST(ApiClient, TheTokenIsNeverLoggedAndPlainHttpToAnotherHostIsWarnedOnce) {
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  ApiClient client("http://127.0.0.1:1");
  client.set_token("very-secret");
  client.set_token(std::nullopt);
  // Of the three changes of address only the first warns: the second repeats the same address and
  // the third uses TLS, so the total is 1.
  client.set_base_url("http://meters.example:8080");
  client.set_base_url("http://meters.example:8080");
  client.set_base_url("https://meters.example");
  EXPECT_EQ(log.count("API токен установлен"), 1u);
  EXPECT_EQ(log.count("API токен очищен"), 1u);
  EXPECT_EQ(plain_http_warnings(log), 1u);
  for (const auto& m : log.messages()) EXPECT_EQ(m.find("very-secret"), std::string::npos) << m;
}

TEST(ApiClient, PlainHttpIsWarnedForEveryAddressOutside127) {
  struct Case {
    const char* url;
    bool warned;
  };
  const Case cases[] = {
      {"http://127.0.0.1:1", false},       {"http://127.255.255.255:1", false}, {"http://localhost:1", false},
      {"http://[::1]:1", false},           {"http://126.255.255.255:1", true},  {"http://128.0.0.1:1", true},
      {"http://200.1.2.3:1", true},        {"http://255.255.255.255:1", true},  {"https://128.0.0.1:1", false},
  };
  for (const Case& c : cases) {
    // A new capture for each row starts the count at zero.
    qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
    // Starting from https keeps the first address out of the count, leaving only the change made
    // by `set_base_url`.
    const ApiClient client("https://meters.example");
    client.set_base_url(c.url);
    EXPECT_EQ(plain_http_warnings(log), c.warned ? 1u : 0u) << c.url;
  }
}

// Construction and `set_token` stay silent; the first request logs the warning and the second does
// not repeat it, so the count goes 0, then 1, and stays 1.
TEST(ApiClient, ANewClientWarnsOfPlainHttpAtItsFirstRequestOnly) {
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  // Not a loopback name, yet refused at once by this machine.
  const ApiClient client("http://0.0.0.0:1");
  client.set_token("token");
  EXPECT_EQ(plain_http_warnings(log), 0u);
  EXPECT_FALSE(client.execute({"GET", "/api/devices", {}, Accept::Ok}));
  EXPECT_FALSE(client.execute({"GET", "/api/devices", {}, Accept::Ok}));
  EXPECT_EQ(plain_http_warnings(log), 1u);
}

TEST(ApiClient, ABodyOfExactlyTheCapIsAcceptedAndOneByteMoreIsRefused) {
  // 64 * 1024 * 1024 is 67108864, the number the refusal's text must quote.
  constexpr std::size_t CAP = 64 * 1024 * 1024;
  Fixture f;
  f.server.script("GET", "/api/devices", Fault::reply(200, std::string(CAP, ' '), "text/plain").once());
  // `send` returns the body undecoded; `fetch` would fail on a body of spaces, which is not a JSON
  // value.
  const auto at_cap = f.client.send({"GET", "/api/devices", {}, Accept::Ok});
  ASSERT_TRUE(at_cap) << at_cap.error().to_string();
  EXPECT_EQ(at_cap->size(), CAP);

  // 67108865 bytes: the limit is inclusive, so this is the smallest body refused.
  f.server.script("GET", "/api/devices", Fault::reply(200, std::string(CAP + 1, ' '), "text/plain").once());
  const auto past = f.client.send({"GET", "/api/devices", {}, Accept::Ok});
  ASSERT_FALSE(past);
  EXPECT_EQ(past.error(), (ApiError{ApiError::Network{"response body exceeds 67108864 bytes"}}));
}

TEST(ApiClient, ABodyThatBreaksAfterItsStatusKeepsWhatTheStatusMeans) {
  Fixture f;
  for (const unsigned status : {401u, 503u}) {
    // The status arrives but the body breaks off. A status that is not accepted already settles
    // the result, so the error keeps it, with an empty body in place of the lost text.
    f.server.script("GET", "/api/devices", Fault::cut_short(status, "[]").once());
    const auto result = f.client.execute({"GET", "/api/devices", {}, Accept::Ok});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), server_error(static_cast<std::uint16_t>(status), "")) << result.error().to_string();
  }
  // An accepted status whose body broke has nothing to give: a network failure.
  f.server.script("GET", "/api/devices", Fault::cut_short(200, "[]").once());
  const auto accepted = f.client.execute({"GET", "/api/devices", {}, Accept::Ok});
  ASSERT_FALSE(accepted);
  EXPECT_TRUE(std::holds_alternative<ApiError::Network>(accepted.error().value)) << accepted.error().to_string();

  // A refused sign-in stays a refusal; its reason went with the body.
  f.server.script("POST", "/api/auth/login",
                  Fault::cut_short(401, R"({"error":"Неверный пароль","code":"invalid_credentials"})").once());
  const auto login = f.client.login("operator", "wrong");
  ASSERT_FALSE(login);
  const auto* refusal = std::get_if<ApiError::Auth>(&login.error().value);
  ASSERT_NE(refusal, nullptr) << login.error().to_string();
  // The code "invalid_credentials" was in the part of the reply that could not be read, so the
  // fallback code `ServerError` stands in for it while the variant remains `Auth`.
  EXPECT_EQ(refusal->error.code, models::AuthErrorCode::ServerError);
}

// Unlike `to_string`, which gives "Server 404: not found", this form quotes its strings and spells
// out each field, with `None` for an absent permission.
TEST(ApiError, DebugFormNamesTheVariantAndItsPayload) {
  EXPECT_EQ(ApiError{ApiError::Network{"timed out"}}.debug_text(), R"(Network("timed out"))");
  EXPECT_EQ(server_error(404, "nf").debug_text(), R"(Server(404, "nf"))");
  EXPECT_EQ(no_token_error().debug_text(),
            R"(Auth(AuthError { error: "Нет токена", code: InvalidToken, missing_permission: None }))");
}

}  // namespace
}  // namespace orvel_nuv::api
