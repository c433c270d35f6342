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
      .on_connect_failed = [](const std::string&) {},
      .on_lost = [&] { ++lost; },
  };
  WsKeepConnected keep(server.base_url(), token, std::move(handlers), clock);
  ASSERT_TRUE(wait_until([&] { return opened == 1; }));
  server.push_message("notification", R"({"level":"info","message":"m"})");
  ASSERT_TRUE(wait_until([&] { return messages == 1; }));

  server.drop_sockets();
  ASSERT_TRUE(wait_until([&] { return lost == 1 && clock.pending() == 1; }));
  clock.advance(9s);
  EXPECT_EQ(opened, 1);
  clock.advance(1s);
  ASSERT_TRUE(wait_until([&] { return opened == 2; }));
  const auto count_commands = [&] {
    const auto frames = server.client_frames();
    return std::count_if(frames.begin(), frames.end(), [](const ClientFrame& f) { return f.kind == ClientFrame::Kind::Text; });
  };
  ASSERT_TRUE(wait_until([&] { return count_commands() == 2; }));

  keep.stop();
  ASSERT_TRUE(server.wait_for_sockets(0));
  EXPECT_EQ(clock.pending(), 0u);
}

TEST(WsKeepConnected, AFailedConnectWaitsThePauseToo) {
  qelt2::async_runtime::ManualClock clock;
  std::atomic<int> failures = 0;
  WsKeepHandlers handlers{
      .on_open = [](const WsWriter&) {},
      .on_message = [](models::WsServerMessage) {},
      .on_connect_failed = [&](const std::string&) { ++failures; },
      .on_lost = [] {},
  };
  WsKeepConnected keep("http://127.0.0.1:1", "t", std::move(handlers), clock);
  ASSERT_TRUE(wait_until([&] { return failures == 1 && clock.pending() == 1; }));
  clock.advance(10s);
  ASSERT_TRUE(wait_until([&] { return failures == 2 && clock.pending() == 1; }));
  keep.stop();
  // A pause that was already running when it stopped connects no more.
  clock.advance(10s);
  EXPECT_EQ(clock.pending(), 0u);
  EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace orvel_nuv::api
