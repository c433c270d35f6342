/*
 * Tests the server through real loopback connections, as a client would use it. The tests on the
 * fixture class share a setup with a manual clock, so a scripted delay passes only when the test
 * advances it; the others start servers with options of their own. Most follow one path: log in,
 * take ids from the REST lists, open a WebSocket with the token, then compare the frames read with
 * what was asked for. Because frames arrive in order, reading the next expected one also shows
 * that nothing came before it.
 */
#include "tests/fake_server/fake_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>

#include <nlohmann/json.hpp>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/testing/wait_until.h"
#include "tests/fake_server/testing/loopback_client.h"

namespace tests::fake_server {
namespace {

using nlohmann::json;
using testing::WsClient;

class FakeServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start({.clock = &clock})); }

  std::string operator_token() { return testing::login(server.port(), "operator", "operator"); }

  // Declared before `server`, which is given its address, so that it is destroyed after the server
  // has stopped its thread.
  qelt2::async_runtime::ManualClock clock;
  FakeServer server;
};

// The poll is requested before the WebSocket exists. Its session waits for a subscriber, so the
// socket opened later still gets the events from the first one on.
TEST_F(FakeServerTest, LoginListsDevicesAndPlaysAPollSessionToTheSubscribedSocket) {
  const std::string token = operator_token();
  ASSERT_FALSE(token.empty());

  const auto devices = testing::get(server.port(), "/api/devices", token);
  ASSERT_EQ(devices.status, 200u);
  const json list = json::parse(devices.body);
  ASSERT_EQ(list.size(), 50u);
  const std::string device_id = list[0]["id"];

  const auto started = testing::request(server.port(), "POST", "/api/devices/" + device_id + "/poll",
                                          R"({"data_types":["hourly"],"hex_data":true,"from":null,"to":null,"from_index":null,"max_records":null})",
                                          token);
  ASSERT_EQ(started.status, 201u);
  const std::string session_id = json::parse(started.body)["session_id"];

  WsClient ws;
  ASSERT_EQ(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
  ws.send(R"({"type":"subscribe","data":{"device_ids":[")" + device_id + R"("]}})");

  std::vector<std::string> kinds;
  // The number of events is left open and only the last kind ends the loop. The `ASSERT` lines
  // leave the test on a wrong frame, so the loop cannot go on without adding a kind.
  while (kinds.empty() || kinds.back() != "finished") {
    const auto frame = ws.read();
    ASSERT_EQ(frame.kind, "text") << frame.payload;
    const json message = json::parse(frame.payload);
    ASSERT_EQ(message["type"], "poll_progress");
    EXPECT_EQ(message["data"]["session_id"], session_id);
    EXPECT_EQ(message["data"]["device_id"], device_id);
    kinds.push_back(message["data"]["event"]["kind"]);
  }
  EXPECT_EQ(kinds.front(), "step_changed");
  // The end of the poll stores a reading and pushes it.
  const json reading = json::parse(ws.read().payload);
  EXPECT_EQ(reading["type"], "new_reading");
  EXPECT_EQ(reading["data"]["device_id"], device_id);

  const auto subscribed = server.wait_for_client_frame(
      [](const ClientFrame& f) { return f.kind == ClientFrame::Kind::Text && f.payload.find("subscribe") != std::string::npos; });
  ASSERT_TRUE(subscribed);
  EXPECT_EQ(subscribed->socket, 1u);
}

// The demo's live readings: each of a placed device, stamped now, pushed to a connection that
// follows no device and kept among the recent readings.
TEST(FakeServerLiveFeed, ReadingsOfPlacedDevicesArriveAtTheIntervalAndAreStored) {
  FakeServer server;
  ASSERT_TRUE(server.start({.live_readings_every = std::chrono::milliseconds(20)}));
  const std::string token = testing::login(server.port(), "operator", "operator");
  const json facilities = json::parse(testing::get(server.port(), "/api/facilities", token).body);
  // Ids of devices linked to a facility with numeric coordinates; a facility whose `lat` or `lng`
  // is null adds none.
  std::set<std::string> placed;
  for (const json& f : facilities)
    if (f["lat"].is_number() && f["lng"].is_number())
      for (const json& id : f["linked_device_ids"]) placed.insert(id.get<std::string>());
  WsClient ws;
  ASSERT_EQ(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
  std::set<std::string> seen;
  // Three readings are enough to show the turns: if one device repeated, the set would hold fewer
  // than three ids.
  for (int i = 0; i < 3; ++i) {
    const json message = json::parse(ws.read().payload);
    ASSERT_EQ(message["type"], "new_reading") << message;
    const std::string device = message["data"]["device_id"];
    EXPECT_TRUE(placed.contains(device)) << device;
    EXPECT_GT(message["data"]["timestamp"].get<std::string>(), "2026-12-29") << "stamped now";
    seen.insert(device);
  }
  EXPECT_EQ(seen.size(), 3u) << "the devices take turns";
  // Behind the demo's readings stamped later this month.
  const json recent = json::parse(testing::get(server.port(), "/api/readings/recent?limit=500", token).body);
  // Looked up by data type and not by position, since the list may begin with readings of the
  // fixtures. The projection hands `find` the `data_type` of each reading to compare.
  const auto live = std::ranges::find(recent, json("current"), [](const json& r) { return r["data_type"]; });
  ASSERT_NE(live, recent.end());
  EXPECT_TRUE(placed.contains((*live)["device_id"].get<std::string>()));
}

TEST(FakeServerFleet, DevicesRepeatToTheCountWithIdsAndNamesOfTheirOwn) {
  // The fixtures hold 50 devices, so 120 needs 70 copies, one full round and 20 more, while 7 cuts
  // the list.
  for (const std::size_t count : {std::size_t{120}, std::size_t{7}}) {
    FakeServer server;
    ASSERT_TRUE(server.start({.device_count = count}));
    const std::string token = testing::login(server.port(), "operator", "operator");
    const json list = json::parse(testing::get(server.port(), "/api/devices", token).body);
    ASSERT_EQ(list.size(), count);
    std::set<std::string> ids, names;
    for (const json& device : list) {
      ids.insert(device["id"].get<std::string>());
      names.insert(device["name"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), count);
    EXPECT_EQ(names.size(), count);
    // A copy keeps the rest of its original.
    if (count > 50) {
      // Index 50 is the first copy and comes from device 0. The check is limited to the larger
      // count because the list of 7 has no such element.
      EXPECT_EQ(list[50]["device_type"], list[0]["device_type"]);
    }
  }
}

// Plays two scripted events, the second a failure, then uses the `stopped` answer of DELETE to
// tell an ended session from a running one.
TEST_F(FakeServerTest, ScriptedPollEventsReplaceTheBuiltInSessionAndAFailureEndsIt) {
  const std::string token = operator_token();
  const std::string device_id = json::parse(testing::get(server.port(), "/api/devices", token).body)[1]["id"];
  const std::string poll = "/api/devices/" + device_id + "/poll";
  // Posted to the server thread before the POST is sent, so the events are in place when the poll
  // begins.
  server.set_poll_events({R"({"kind":"step_changed","payload":"connecting"})",
                          R"({"kind":"failed","payload":{"error":"Нет связи"}})"});
  ASSERT_EQ(testing::request(server.port(), "POST", poll, R"({"data_types":[]})", token).status, 201u);

  WsClient ws;
  ASSERT_EQ(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
  ws.send(R"({"type":"subscribe","data":{"device_ids":[")" + device_id + R"("]}})");
  EXPECT_EQ(json::parse(ws.read().payload)["data"]["event"]["kind"], "step_changed");
  EXPECT_EQ(json::parse(ws.read().payload)["data"]["event"]["payload"]["error"], "Нет связи");
  // A failed poll stores and pushes no reading: the next frame is the test's own.
  server.push_text("marker");
  // Shows that no reading was pushed without waiting for a timeout: one sent before the marker
  // would be read here instead.
  EXPECT_EQ(ws.read().payload, "marker");

  const auto stopped = [&](const std::string& path) {
    return json::parse(testing::request(server.port(), "DELETE", path, {}, token).body)["stopped"];
  };
  // The failure has already ended this session, so there is nothing left to stop.
  EXPECT_EQ(stopped(poll), false);
  // A poll of a device that no connection follows waits for a subscriber, still running.
  const std::string other_device = json::parse(testing::get(server.port(), "/api/devices", token).body)[0]["id"];
  const std::string unfollowed = "/api/devices/" + other_device + "/poll";
  ASSERT_EQ(testing::request(server.port(), "POST", unfollowed, R"({"data_types":[]})", token).status, 201u);
  EXPECT_EQ(stopped(unfollowed), true);
}

// Shows that a client can see the events of a poll before it learns the session's id from the
// answer, and that both name the same session.
TEST_F(FakeServerTest, APollOfAFollowedDeviceStartsAtOnceAndALateAnswerComesAfterItsEvents) {
  const std::string token = operator_token();
  const std::string device_id = json::parse(testing::get(server.port(), "/api/devices", token).body)[1]["id"];
  server.set_poll_events({R"({"kind":"finished","payload":{"readings_count":1,"total_duration_ms":5}})"});
  WsClient ws;
  ASSERT_EQ(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
  ws.send(R"({"type":"subscribe","data":{"device_ids":[")" + device_id + R"("]}})");
  // Waits until the server has recorded the subscription; otherwise the POST, sent over another
  // connection, could overtake it.
  ASSERT_TRUE(server.wait_for_client_frame([](const ClientFrame& f) { return f.kind == ClientFrame::Kind::Text; }));

  server.script("POST", "/api/devices/{id}/poll", Fault::late_answer(300ms).once());
  const std::string poll = "/api/devices/" + device_id + "/poll";
  // The request blocks until its answer, which is held back until the clock moves. It needs a
  // thread of its own so that this one can read the event and advance the clock.
  auto started = std::async(std::launch::async,
                            [&] { return testing::request(server.port(), "POST", poll, R"({"data_types":[]})", token); });
  const json event = json::parse(ws.read().payload)["data"];
  EXPECT_EQ(event["event"]["kind"], "finished");
  // The server thread sets up the delay in its own time. Advancing the clock before the delay is
  // pending could leave it counting from the later time, and the answer would not come.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return clock.pending() == 1; }));
  // A wait of zero only asks for the state: `timeout` means that the answer is still held back,
  // although the event has already arrived.
  EXPECT_EQ(started.wait_for(0s), std::future_status::timeout);
  clock.advance(300ms);
  const auto reply = started.get();
  ASSERT_EQ(reply.status, 201u);
  EXPECT_EQ(json::parse(reply.body)["session_id"], event["session_id"]);
}

// Sends commands over one socket and reads the replies in order. The second `poll_now` follows an
// unsubscribe, so its event must not arrive: the next frame has to be the `scheduler_log` of the
// rule.
TEST_F(FakeServerTest, SocketCommandsPollRunRulesAndReportTheScheduler) {
  const std::string token = operator_token();
  const std::string device_id = json::parse(testing::get(server.port(), "/api/devices", token).body)[2]["id"];
  const std::string rule_id = json::parse(testing::get(server.port(), "/api/schedules", token).body)[0]["id"];
  // A single event that is neither `finished` nor `failed`, so the followed poll yields one
  // `poll_progress` frame and no reading after it.
  server.set_poll_events({R"({"kind":"log_line","payload":"строка"})"});
  WsClient ws;
  ASSERT_EQ(ws.connect(server.port(), "/ws?token=" + token), std::nullopt);
  // Each call consumes one frame and keeps only its type, so the calls must match the expected
  // frames one for one.
  const auto next_type = [&] { return json::parse(ws.read().payload)["type"].get<std::string>(); };

  ws.send(R"({"type":"subscribe","data":{"device_ids":[")" + device_id + R"("]}})");
  ws.send(R"({"type":"poll_now","data":{"device_id":")" + device_id + R"("}})");
  EXPECT_EQ(next_type(), "poll_progress");
  ws.send(R"({"type":"unsubscribe","data":{"device_ids":[")" + device_id + R"("]}})");
  ws.send(R"({"type":"poll_now","data":{"device_id":")" + device_id + R"("}})");
  ws.send(R"({"type":"run_rule_now","data":{"rule_id":")" + rule_id + R"("}})");
  EXPECT_EQ(next_type(), "scheduler_log");
  ws.send(R"({"type":"get_scheduler_status"})");
  const json status = json::parse(ws.read().payload);
  EXPECT_EQ(status["type"], "scheduler_status");
  EXPECT_EQ(status["data"]["state"], "stopped");
  EXPECT_EQ(status["data"]["active_rules"], 5);
}

}  // namespace
}  // namespace tests::fake_server
