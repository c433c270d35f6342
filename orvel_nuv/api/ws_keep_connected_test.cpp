/*
 * Drives the reconnect cycle with a manual clock, so pauses of up to a minute pass without real
 * waiting. Network events still arrive on other threads, so the handlers only bump atomic counters
 * and the tests poll them with `wait_until`. Before the clock is advanced, a test makes sure the
 * pause has been scheduled, since time that passes earlier would not count towards it.
 */
#include "orvel_nuv/api/ws_keep_connected.h"

#include <gtest/gtest.h>

#include <atomic>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/testing/wait_until.h"
#include "orvel_nuv/api/testing/server_fixture.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using qelt2::testing::wait_until;
using tests::fake_server::ClientFrame;

TEST(WsKeepConnected, ConnectsAgainAfterTheVirtualPauseAndSubscribesAgain) {
  testing::ServerFixture f;
  const std::string token = f.sign_in();
  auto& server = f.server;

  qelt2::async_runtime::ManualClock clock;
  std::atomic<int> opened = 0, lost = 0, messages = 0;
  WsKeepHandlers handlers{
      .on_open =
          [&](const WsWriter& writer) {
            ws_send(writer, {models::WsClientMessage::StartScheduler{}}, [](auto) {});
            ++opened;
          },
      .on_message = [&](models::WsServerMessage) { ++messages; },
      .on_connect_failed = [](const WsConnectError&) {},
      .on_lost = [&] { ++lost; },
  };
  const auto count_commands = [&] {
    const auto frames = server.client_frames();
    return std::count_if(frames.begin(), frames.end(), [](const ClientFrame& f) { return f.kind == ClientFrame::Kind::Text; });
  };
  WsKeepConnected keep(server.base_url(), token, std::move(handlers), clock);
  ASSERT_TRUE(wait_until([&] { return opened == 1; }));
  server.push_message("notification", R"({"level":"info","message":"m"})");
  ASSERT_TRUE(wait_until([&] { return messages == 1; }));
  // The first connection's command has reached the server before its socket is dropped.
  ASSERT_TRUE(wait_until([&] { return count_commands() == 1; }));

  server.drop_sockets();
  // `on_lost` is called before the pause is scheduled, so the counter alone is not enough; the
  // timer must be pending as well.
  ASSERT_TRUE(wait_until([&] { return lost == 1 && clock.pending() == 1; }));
  // One second short of the pause nothing may happen; the tenth second then triggers the new
  // connection.
  clock.advance(9s);
  EXPECT_EQ(opened, 1);
  clock.advance(1s);
  ASSERT_TRUE(wait_until([&] { return opened == 2; }));
  ASSERT_TRUE(wait_until([&] { return count_commands() == 2; }));

  keep.stop();
  // `stop` drops the open connection, which the server sees as its last socket closing. The loss
  // is not followed by a new pause, so no timer is left.
  ASSERT_TRUE(server.wait_for_sockets(0));
  EXPECT_EQ(clock.pending(), 0u);
}

TEST(WsKeepConnected, AFailedConnectWaitsThePauseToo) {
  qelt2::async_runtime::ManualClock clock;
  std::atomic<int> failures = 0;
  WsKeepHandlers handlers{
      .on_open = [](const WsWriter&) {},
      .on_message = [](models::WsServerMessage) {},
      .on_connect_failed = [&](const WsConnectError&) { ++failures; },
      .on_lost = [] {},
  };
  WsKeepConnected keep("http://127.0.0.1:1", "t", std::move(handlers), clock);
  // The failure handler runs before the pause starts, hence both conditions. After the advance the
  // second failure must likewise have its own timer before `stop` is called.
  ASSERT_TRUE(wait_until([&] { return failures == 1 && clock.pending() == 1; }));
  clock.advance(10s);
  ASSERT_TRUE(wait_until([&] { return failures == 2 && clock.pending() == 1; }));
  keep.stop();
  // A pause that was already running when it stopped connects no more.
  clock.advance(10s);
  // The timer fires, but `connect` finds the state stopped and returns without an attempt, so
  // neither a third failure nor a new pause follows.
  EXPECT_EQ(clock.pending(), 0u);
  EXPECT_EQ(failures, 2);
}

TEST(WsKeepConnected, EachRefusedHandshakeDoublesThePauseUpToAMinuteUntilAConnectionOpens) {
  testing::ServerFixture f;
  const std::string token = f.sign_in();
  auto& server = f.server;
  auto refusals = tests::fake_server::Fault::reply(401, R"({"error":"Токен недействителен","code":"invalid_token"})");
  // Five refusals cover the attempts 1 to 5; the sixth handshake is answered normally.
  refusals.times = 5;
  server.script("GET", "/ws", refusals);

  qelt2::async_runtime::ManualClock clock;
  std::atomic<int> attempts = 0, opened = 0;
  WsKeepHandlers handlers{
      .on_open =
          [&](const WsWriter&) {
            ++attempts;
            ++opened;
          },
      .on_message = [](models::WsServerMessage) {},
      .on_connect_failed = [&](const WsConnectError&) { ++attempts; },
      .on_lost = [] {},
  };
  WsKeepConnected keep(server.base_url(), token, std::move(handlers), clock);
  // The pause that follows each attempt, waited out to the second.
  const auto waits_then_tries_again = [&](std::chrono::seconds pause) {
    // Taken before the clock moves, so that exactly one further attempt is expected, whether it is
    // refused or opens.
    const int before = attempts;
    EXPECT_TRUE(wait_until([&] { return clock.pending() == 1; }));
    clock.advance(pause - 1s);
    EXPECT_EQ(attempts, before) << pause.count();
    clock.advance(1s);
    EXPECT_TRUE(wait_until([&] { return attempts == before + 1; })) << pause.count();
  };
  ASSERT_TRUE(wait_until([&] { return attempts == 1; }));
  // These are the pauses before attempts 2 to 6. The second 60 shows that the limit holds, and the
  // attempt after it opens the connection.
  for (const auto pause : {10s, 20s, 40s, 60s, 60s}) waits_then_tries_again(pause);
  EXPECT_EQ(opened, 1);

  // An open connection starts the doubling over.
  server.script("GET", "/ws", tests::fake_server::Fault::reply(401, "{}").once());
  // The client may see the upgrade before the server holds the socket it drops.
  ASSERT_TRUE(server.wait_for_sockets(1));
  server.drop_sockets();
  // The first pause follows the lost connection and leads to the one scripted refusal. The second
  // follows that refusal: 10 seconds and not 60, because the opened connection reset the doubling.
  // The attempt after it opens.
  waits_then_tries_again(10s);
  waits_then_tries_again(10s);
  EXPECT_EQ(opened, 2);
  keep.stop();
}

}  // namespace
}  // namespace orvel_nuv::api
