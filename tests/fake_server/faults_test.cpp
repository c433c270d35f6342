/*
 * Runs the fake server on a loopback port and checks, from the client's side, that scripted
 * faults, delays and socket pushes have the promised effect. HTTP tests script a fault, send a
 * request and compare the reply; status 0 stands for no HTTP answer at all. Delay tests drive a
 * manual clock, so their timing does not depend on the machine. Socket tests log in, open a
 * WebSocket and then push through the server or send through the client. What the server received
 * is checked through its request and frame logs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/testing/wait_until.h"
#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/testing/loopback_client.h"

namespace tests::fake_server {
namespace {

using nlohmann::json;
using testing::WsClient;
namespace client = testing;

class FaultsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so tests can rely on a running
  // server and a non-empty token.
  void SetUp() override {
    ASSERT_TRUE(server.start());
    token = client::login(server.port(), "operator", "operator");
    ASSERT_FALSE(token.empty());
  }

  FakeServer server;
  std::string token;
};

TEST_F(FaultsTest, ScriptedRepliesReplaceTheAnswerOfTheirEndpointOnly) {
  struct Case {
    Fault fault;
    unsigned status;
    std::string body;
  } cases[] = {
      {Fault::reply(503, "down for maintenance", "text/plain"), 503, "down for maintenance"},
      {Fault::reply(200, "<html>login</html>", "text/html"), 200, "<html>login</html>"},
      {Fault::reply(204, ""), 204, ""},
      {Fault::drop(), 0, ""},
  };
  // Each script lands on top of the ones before it and the newest match wins, so the loop needs no
  // clearing between cases. The dropped connection shows as status 0 with an empty body.
  for (const Case& c : cases) {
    server.script("GET", "/api/devices", c.fault);
    const auto reply = client::get(server.port(), "/api/devices", token);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.body);
  }
  // The faults are still scripted at this point, so a 200 here shows that they are bound to their
  // own path.
  EXPECT_EQ(client::get(server.port(), "/api/facilities", token).status, 200u);
  server.clear_faults();
  EXPECT_EQ(client::get(server.port(), "/api/devices", token).status, 200u);
}

TEST_F(FaultsTest, MalformedJsonIsA200ThatDoesNotParse) {
  server.script("GET", "/api/devices/{id}/protocol-logs", Fault::malformed_json());
  const auto reply = client::get(server.port(), "/api/devices/3fcb4b70-f79a-4ffc-a71b-9592244ececa/protocol-logs", token);
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.content_type, "application/json");
  // With exceptions turned off, parse() reports bad input as a discarded value, which is the
  // expected outcome here.
  EXPECT_TRUE(json::parse(reply.body, nullptr, false).is_discarded());
}

TEST_F(FaultsTest, OnceAppliesToTheNextRequestAndThenTheServerAnswersAsUsual) {
  server.script("GET", "/api/schedules", Fault::reply(500, "boom").once());
  EXPECT_EQ(client::get(server.port(), "/api/schedules", token).status, 500u);
  // The single use was taken by the request above, so the entry is gone and the normal handler
  // answers.
  EXPECT_EQ(client::get(server.port(), "/api/schedules", token).status, 200u);
}

TEST(FaultDelays, ADelayedAnswerWaitsForTheServersClock) {
  // Declared before the server so that it is destroyed after it: the server is given a pointer to
  // this clock.
  qelt2::async_runtime::ManualClock clock;
  FakeServer server;
  ASSERT_TRUE(server.start({.clock = &clock}));
  server.script("GET", "/api/status", Fault::delayed(300ms));
  // The request blocks until its answer comes, so it runs on another thread while this one moves
  // the clock.
  auto reply = std::async(std::launch::async, [&] { return client::get(server.port(), "/api/status"); });
  // The clock may move only once the delay is waiting on it. Advanced earlier, it would use up
  // time that the delay has not yet begun to count.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return clock.pending() == 1; }));
  // The delay is 300 ms: after 299 the answer must still wait, and the one that follows makes it
  // due.
  clock.advance(299ms);
  EXPECT_EQ(clock.pending(), 1u);
  clock.advance(1ms);
  EXPECT_EQ(clock.pending(), 0u);
  EXPECT_EQ(reply.get().status, 200u);
}

TEST(FaultDelays, AnAnswerStillWaitingWhenTheServerGoesIsNeverSent) {
  qelt2::async_runtime::ManualClock clock;
  auto server = std::make_unique<FakeServer>();
  ASSERT_TRUE(server->start({.clock = &clock}));
  server->script("GET", "/api/status", Fault::delayed(300ms));
  // The port is copied into the lambda when it is created, so the client thread never touches
  // `server`, which is reset below while the request is open.
  auto reply = std::async(std::launch::async, [&, port = server->port()] { return client::get(port, "/api/status"); });
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return clock.pending() == 1; }));
  // Destroys the server while the answer is still waiting on the clock; the client must then see
  // its connection end without a reply.
  server.reset();
  EXPECT_EQ(reply.get().status, 0u);
  clock.advance(300ms);  // due after the server went: nothing runs
}

TEST_F(FaultsTest, NoAnswerKeepsTheConnectionOpenUntilTheServerStops) {
  server.script("GET", "/api/status", Fault::no_answer());
  // Nothing ever comes, so the short wait cannot be outrun by a late answer.
  const auto reply = client::request(server.port(), "GET", "/api/status", {}, {}, {.timeout = 200ms});
  EXPECT_EQ(reply.status, 0u);
  // The request did reach the server, so the missing reply comes from the fault and not from a
  // request that was never delivered.
  EXPECT_TRUE(server.wait_for_request([](const RecordedRequest& r) { return r.path == "/api/status"; }));
  server.stop();
}

TEST_F(FaultsTest, AClientThatAsksBeforeSendingItsBodyIsToldToGoOn) {
  // The client sends its headers with an expectation and holds the body back until the interim 100
  // arrives; the 200 then answers the complete request.
  const auto [interim, reply] =
      client::post_after_continue(server.port(), "/api/scheduler/control", R"({"action":"start"})", token);
  EXPECT_EQ(interim, 100u);
  EXPECT_EQ(reply.status, 200u);
}

TEST_F(FaultsTest, RequestLogKeepsMethodPathQueryHeadersAndBody) {
  // %D0%B0 is the UTF-8 form of the Cyrillic letter а and + stands for a space. The log must keep
  // the query as it was sent, while query_value() gives the decoded text.
  client::request(server.port(), "PUT", "/api/readings/override?x=%D0%B0+b", R"({"k":1})", token);
  const auto logged = server.wait_for_request([](const RecordedRequest& r) { return r.method == "PUT"; });
  ASSERT_TRUE(logged);
  EXPECT_EQ(logged->path, "/api/readings/override");
  EXPECT_EQ(logged->query, "x=%D0%B0+b");
  EXPECT_EQ(logged->query_value("x"), "а b");
  EXPECT_EQ(logged->header("authorization"), "Bearer " + token);
  EXPECT_EQ(logged->header("Content-Type"), "application/json");
  EXPECT_EQ(logged->body, R"({"k":1})");
}

class SocketFaultsTest : public FaultsTest {
 protected:
  void SetUp() override {
    // Must come first: it starts the server and fetches the token that the socket address needs.
    FaultsTest::SetUp();
    // connect() returns an error if there is one, so nullopt means that the handshake succeeded.
    ASSERT_EQ(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
    // The client can finish its handshake before the server has counted the socket. Waiting here
    // makes sure that a push at the start of a test has a receiver.
    ASSERT_TRUE(server.wait_for_sockets(1));
  }
  WsClient ws;
};

TEST_F(SocketFaultsTest, PushedMessagesArriveInEachFormInOrder) {
  const std::string data = R"({"level":"info","message":"Новое устройство добавлено"})";
  // The forms differ in key order or in shape, so the expected texts below are compared as raw
  // strings; parsing them would hide the order of the keys.
  for (const FrameForm form : {FrameForm::TypeFirst, FrameForm::DataFirst, FrameForm::Array})
    server.push_message("notification", data, form);
  server.push_text("not json at all");
  EXPECT_EQ(ws.read().payload, R"({"type":"notification","data":)" + data + "}");
  EXPECT_EQ(ws.read().payload, R"({"data":)" + data + R"(,"type":"notification"})");
  EXPECT_EQ(ws.read().payload, R"(["notification",)" + data + "]");
  EXPECT_EQ(ws.read().payload, "not json at all");
}

TEST_F(SocketFaultsTest, AFloodSendsItsKindsInTurnWithNewIdsAndEndsOnTime) {
  const std::vector<FloodKind> kinds = {{"notification", R"({"message":"m{n}","count":{n}})"},
                                        {"device_status", R"({"device_id":"{id}"})"}};
  server.push_flood(kinds, 300ms);
  // Marks the end: messages arrive in order, so whatever is read before this text belongs to the
  // flood.
  server.push_text("after the flood");
  std::vector<json> flood;
  bool ended = false;
  // The 30 s limit is checked between reads and only keeps a flood that never ends from looping
  // forever; a good run leaves when the marker arrives.
  for (const auto until = std::chrono::steady_clock::now() + 30s; !ended && std::chrono::steady_clock::now() < until;) {
    const WsClient::Frame frame = ws.read();
    ASSERT_EQ(frame.kind, "text");
    ended = frame.payload == "after the flood";
    if (!ended) flood.push_back(json::parse(frame.payload));
  }
  ASSERT_TRUE(ended);
  // Four messages are two full turns of the two kinds, enough to compare the notifications at 0
  // and 2.
  ASSERT_GE(flood.size(), 4u);
  std::set<std::string> ids;
  for (std::size_t i = 0; i < flood.size(); ++i) {
    ASSERT_EQ(flood[i]["type"], kinds[i % 2].type) << i;
    if (i % 2 == 1) ids.insert(flood[i]["data"]["device_id"].get<std::string>());
  }
  // Device messages sit at the odd places, so there are size / 2 of them, rounded down: five
  // messages have them at 1 and 3. An equal set size means that no id was repeated.
  EXPECT_EQ(ids.size(), flood.size() / 2);
  // 36 characters is the length of a UUID written with its hyphens.
  EXPECT_EQ(flood[1]["data"]["device_id"].get<std::string>().size(), 36u);
  EXPECT_NE(flood[0]["data"]["message"], flood[2]["data"]["message"]);
  // A number in a message is one that a count of the server's takes.
  EXPECT_LE(flood[0]["data"]["count"].get<std::uint64_t>(), std::numeric_limits<std::uint32_t>::max());
}

TEST_F(SocketFaultsTest, PingIsAnsweredWithAPongThatTheLogKeeps) {
  server.push_ping("hello");
  server.push_text("after the ping");
  // The ping was pushed first, yet read() returns the text: the client deals with pings on the way
  // and just counts them.
  EXPECT_EQ(ws.read().payload, "after the ping");
  EXPECT_EQ(ws.pings_seen(), 1u);
  // The pong travels back on its own time, so the log is waited for. WebSocket requires a pong to
  // carry the payload of its ping.
  const auto pong = server.wait_for_client_frame([](const ClientFrame& f) { return f.kind == ClientFrame::Kind::Pong; });
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->payload, "hello");
}

TEST_F(SocketFaultsTest, CloseFrameCarriesItsCodeAndReason) {
  server.push_close(4001, "session over");
  const auto frame = ws.read();
  EXPECT_EQ(frame.kind, "close");
  // Codes from 4000 to 4999 are left to applications by the WebSocket standard.
  EXPECT_EQ(frame.close_code, 4001);
  EXPECT_EQ(frame.payload, "session over");
  EXPECT_TRUE(server.wait_for_sockets(0));
}

TEST_F(SocketFaultsTest, DroppedConnectionEndsWithoutACloseFrame) {
  server.drop_sockets();
  // A connection cut without a close frame must look different to the client from the orderly
  // close of the test above.
  EXPECT_EQ(ws.read().kind, "error");
  EXPECT_TRUE(server.wait_for_sockets(0));
}

TEST_F(SocketFaultsTest, ClientCommandsAreLoggedAndObeyed) {
  ws.send(R"({"type":"start_scheduler"})");
  const json status = json::parse(ws.read().payload);
  EXPECT_EQ(status["type"], "scheduler_status");
  EXPECT_EQ(status["data"]["state"], "running");
  ws.send(R"({"type":"launch_rockets"})");
  const json refusal = json::parse(ws.read().payload);
  EXPECT_EQ(refusal["type"], "notification");
  EXPECT_EQ(refusal["data"]["level"], "error");
  // Both replies have been read by now, so the two commands are expected in the log without
  // waiting.
  const auto frames = server.client_frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].payload, R"({"type":"launch_rockets"})");
}

TEST(SocketHandshake, RefusedWithoutAValidToken) {
  FakeServer server;
  ASSERT_TRUE(server.start());
  // An empty token, an unknown one and none at all must each fail the handshake.
  for (const char* target : {"/ws?token=", "/ws?token=forged", "/ws"}) {
    WsClient ws;
    EXPECT_NE(ws.connect(server.port(), target), std::nullopt) << target;
  }
  EXPECT_EQ(server.socket_count(), 0u);

  // Faults apply to the upgrade as to any request.
  const std::string token = client::login(server.port(), "operator", "operator");
  // The one-time fault is spent on the first upgrade, so the second succeeds with the same token;
  // the refusal was not about the login.
  server.script("GET", "/ws", Fault::reply(503, "busy").once());
  WsClient refused, accepted;
  EXPECT_NE(refused.connect(server.port(), "/ws?token=" + token), std::nullopt);
  EXPECT_EQ(accepted.connect(server.port(), "/ws?token=" + token), std::nullopt);
}

TEST(SocketHandshake, ForgottenTokensAreRefusedAsAfterARestart) {
  FakeServer server;
  ASSERT_TRUE(server.start());
  const std::string token = client::login(server.port(), "operator", "operator");
  // The token was valid a moment ago; from here on both HTTP and the socket upgrade must refuse it
  // until a new login.
  server.forget_tokens();
  EXPECT_EQ(client::get(server.port(), "/api/auth/me", token).status, 401u);
  WsClient ws;
  EXPECT_NE(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
  const std::string fresh = client::login(server.port(), "operator", "operator");
  EXPECT_EQ(client::get(server.port(), "/api/auth/me", fresh).status, 200u);
}

}  // namespace
}  // namespace tests::fake_server
