/*
 * Runs real HTTP exchanges against a local fake server whose answers are scripted per method and
 * path. The first tests check what send returns for complete, oversized, truncated and absent
 * answers and for unusable requests. The last two belong together: one test starts the other in
 * child processes that exit while TLS requests are still running, and checks their exit codes.
 */
#include "qelt2/net/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <latch>

#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/testing/child_process.h"
#include "qelt2/testing/wait_until.h"
#include "tests/fake_server/fake_server.h"

namespace qelt2::net {
namespace {

using tests::fake_server::Fault;
using tests::fake_server::FakeServer;

// Starts a server for one test and builds requests to it. A failed start is only recorded as a
// failure, so the test body still runs.
struct Fixture {
  FakeServer server;
  Fixture() { EXPECT_TRUE(server.start().has_value()); }
  HttpRequest request(std::string path) const { return {.url = server.base_url() + path}; }
};

TEST(HttpSend, ReturnsStatusHeadersAndBody) {
  Fixture f;
  // Non-ASCII text in both directions takes several bytes a letter, so a body cut by character
  // count would show.
  f.server.script("POST", "/api/echo", Fault::reply(202, "принято", "text/plain").once());
  auto request = f.request("/api/echo");
  request.method = "POST";
  request.headers = {{"X-Trace", "1"}};
  request.body = "тело";
  const auto response = send(request);
  ASSERT_TRUE(response) << response.error().message;
  EXPECT_EQ(response->status, 202u);
  EXPECT_EQ(response->body, "принято");
  // Looked up in lower case to cover the case-insensitive search.
  EXPECT_EQ(response->header("content-type"), "text/plain");
  const auto seen = f.server.wait_for_request([](const auto& r) { return r.path == "/api/echo"; });
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->method, "POST");
  EXPECT_EQ(seen->header("X-Trace"), "1");
  EXPECT_EQ(seen->body, "тело");
}

TEST(HttpSend, ABodyPastTheCapIsAnErrorThatKeepsTheStatus) {
  Fixture f;
  // The head with its 503 arrives before the body passes the cap, so the status is known when the
  // transfer is aborted.
  f.server.script("GET", "/api/big", Fault::reply(503, std::string(4096, 'x'), "text/plain"));
  auto request = f.request("/api/big");
  request.max_body_bytes = 100;
  const auto response = send(request);
  ASSERT_FALSE(response);
  EXPECT_EQ(response.error().kind, HttpError::Kind::BodyTooLarge);
  EXPECT_EQ(response.error().status, 503u);
}

TEST(HttpSend, ABodyOfExactlyTheCapIsAcceptedAndOneByteMoreIsRefused) {
  Fixture f;
  for (const std::size_t size : {99u, 100u, 101u}) {
    SCOPED_TRACE(size);
    // Scripted for one answer, so each size gets its own reply on the same path.
    f.server.script("GET", "/api/big", Fault::reply(200, std::string(size, 'x'), "text/plain").once());
    auto request = f.request("/api/big");
    request.max_body_bytes = 100;
    const auto response = send(request);
    if (size <= 100) {
      ASSERT_TRUE(response) << response.error().message;
      EXPECT_EQ(response->body.size(), size);
    } else {
      ASSERT_FALSE(response);
      EXPECT_EQ(response.error().kind, HttpError::Kind::BodyTooLarge);
    }
  }
}

TEST(HttpSend, ABodyCutShortIsATransportErrorThatKeepsTheStatus) {
  Fixture f;
  // The 401 arrives, but the connection ends before the whole body does; the part received is not
  // passed off as a response.
  f.server.script("GET", "/api/short", Fault::cut_short(401, R"({"error":"x"})").once());
  const auto response = send(f.request("/api/short"));
  ASSERT_FALSE(response);
  EXPECT_EQ(response.error().kind, HttpError::Kind::Transport);
  EXPECT_EQ(response.error().status, 401u);
}

TEST(HttpSend, FailuresBeforeAnyAnswer) {
  Fixture f;
  auto unanswered = f.request("/api/devices");
  f.server.script("GET", "/api/devices", Fault::no_answer());
  // Replaces the default of 60 s so that the test ends quickly.
  unanswered.total_timeout = 200ms;
  const auto timed_out = send(unanswered);
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(timed_out.error().kind, HttpError::Kind::Transport);
  EXPECT_EQ(timed_out.error().status, std::nullopt);

  auto injected = f.request("/api/devices");
  // The line break would add a second header; the request must be refused, not sent.
  injected.headers = {{"Authorization", "Bearer x\r\nX-Evil: 1"}};
  EXPECT_EQ(send(injected).error().kind, HttpError::Kind::BadRequest);
  // This one fails while the URL is parsed; the file URL below is well formed but has a scheme
  // that send does not allow. Both count as BadRequest.
  EXPECT_EQ(send({.url = "no scheme here"}).error().kind, HttpError::Kind::BadRequest);
  EXPECT_EQ(send({.url = "file:///etc/passwd"}).error().kind, HttpError::Kind::BadRequest);

  // Read before the server stops, so the request below goes to a port where nothing listens any
  // more.
  const std::uint16_t port = f.server.port();
  f.server.stop();
  const auto refused = send({.url = "http://127.0.0.1:" + std::to_string(port) + "/"});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, HttpError::Kind::Transport);
  EXPECT_FALSE(refused.error().message.empty());
}

TEST(HttpSend, AsyncHandsTheResultToTheCallback) {
  Fixture f;
  f.server.script("GET", "/api/ping", Fault::reply(200, "pong", "text/plain").once());
  std::latch done(1);
  std::optional<HttpResult> result;
  send_async(f.request("/api/ping"), [&](HttpResult r) {
    // Stored before the latch opens: the callback runs on another thread, and the latch makes the
    // result visible to this one.
    result = std::move(r);
    done.count_down();
  });
  ASSERT_TRUE(qelt2::testing::wait_for_latch(done));
  ASSERT_TRUE(result && *result);
  EXPECT_EQ((*result)->body, "pong");
}

// Keeps requests to the parent's TLS server going, each starting the next, and leaves
// through the ordinary exit while they run.
TEST(HttpExitChild, LeavesWhileTlsRequestsAreInFlight) {
  // In an ordinary run this test has no server or environment to use, so it acts only when started
  // as a child by the test below.
  if (!qelt2::testing::is_child_test("HttpExitChild.LeavesWhileTlsRequestsAreInFlight")) GTEST_SKIP();
  constexpr int kInFlight = 16;
  // Static because callbacks still use it after this function has stopped waiting.
  static std::atomic<int> answered = 0;
  // Leaked: the requests read it until the very end.
  static const auto* request = new HttpRequest{.url = std::string(std::getenv("QELT2_TLS_URL")) + "/api/ping",
                                               .extra_ca_file = std::string(std::getenv("QELT2_TLS_CA"))};
  struct Loop {
    static void next() {
      // Each answer starts one new request, so the number in flight stays near 16 until the
      // process ends. The call inside the callback only queues work and does not deepen the stack.
      send_async(*request, [](HttpResult) {
        ++answered;
        next();
      });
    }
  };
  for (int i = 0; i < kInFlight; ++i) Loop::next();
  // By now at least 16 requests have ended and been replaced, so the exit comes in the middle of
  // traffic and not before the first connection.
  ASSERT_TRUE(qelt2::testing::wait_until([] { return answered >= kInFlight; }));
  // Unlike an abrupt _exit, this runs exit handlers and static destructors while the worker
  // threads go on.
  std::exit(0);
}

// Background requests may still be inside the TLS library when the process ends: no exit may
// crash on a library torn down under them.
TEST(HttpExit, LeavingWhileTlsRequestsAreInFlightNeverCrashes) {
  FakeServer server;
  ASSERT_TRUE(server.start({.tls = true}).has_value());
  qelt2::testing::TempDir dir;
  const std::string ca_file = (dir / "ca.pem").string();
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // child reads it.
  std::ofstream(ca_file) << server.tls_ca_certificate();
  // Whether a request is inside the TLS library at the moment of exit is a matter of timing, so
  // one run would prove little.
  for (int run = 0; run < 20; ++run) {
    // A crash in the child gives a result other than 0, as does a failed assertion there.
    EXPECT_EQ(qelt2::testing::run_test_in_child("HttpExitChild.LeavesWhileTlsRequestsAreInFlight",
                                                {{"QELT2_TLS_URL", server.tls_base_url()}, {"QELT2_TLS_CA", ca_file}}),
              0)
        << "run " << run;
  }
}

}  // namespace
}  // namespace qelt2::net
