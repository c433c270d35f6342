/*
 * Exercises the WebSocket client against a fake server. The helpers turn the client's callback
 * calls into blocking ones: the callback fulfils a promise and the test waits on its future.
 * `Fixture` signs in for a token, opens a connection and waits until the server holds the socket,
 * so that later pushes have a receiver. A test then pushes frames or faults from the server side,
 * reads on the client side, and checks the returned values, the frames the server recorded and the
 * captured log lines. Where the client must be reading while the server acts, the read is started
 * first and awaited last.
 */
#include "orvel_nuv/api/ws_client.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>
#include <future>

#include "orvel_nuv/api/repeat_limit.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/testing/wait_until.h"
#include "orvel_nuv/api/testing/server_fixture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::ClientFrame;
using tests::fake_server::FakeServer;
using M = models::WsServerMessage;

template <typename T>
T await(std::future<T> future) {
  if (future.wait_for(qelt2::testing::kDeadline) != std::future_status::ready) ADD_FAILURE() << "no answer in time";
  return future.get();
}

qelt2::expected<WsConnection, WsConnectError> connect(std::string base, std::string token, WsOptions options = {}) {
  // A `std::promise` can be moved but not copied. Holding it through a shared pointer keeps the
  // callback copyable and the promise alive until the callback has run, whichever thread that
  // happens on.
  auto promise = std::make_shared<std::promise<qelt2::expected<WsConnection, WsConnectError>>>();
  auto future = promise->get_future();
  ws_connect(std::move(base), std::move(token), [promise](auto result) { promise->set_value(std::move(result)); },
             std::move(options));
  return await(std::move(future));
}

// Starts one read and returns at once, so the test can push frames while the read is pending. An
// empty optional in the result means the reading has ended, not that a message was skipped.
std::future<std::optional<M>> next_async(const WsReader& reader) {
  auto promise = std::make_shared<std::promise<std::optional<M>>>();
  auto future = promise->get_future();
  ws_next_message(reader, [promise](auto message) { promise->set_value(std::move(message)); });
  return future;
}

std::optional<M> next(const WsReader& reader) { return await(next_async(reader)); }

qelt2::expected<void, std::string> send(const WsWriter& writer, models::WsClientMessage command) {
  auto promise = std::make_shared<std::promise<qelt2::expected<void, std::string>>>();
  auto future = promise->get_future();
  ws_send(writer, command, [promise](auto result) { promise->set_value(std::move(result)); });
  return await(std::move(future));
}

struct Fixture : testing::ServerFixture {
  // The base class is constructed before this member, so the server already runs when the sign-in
  // asks it for a token.
  std::string token = sign_in();
  explicit Fixture(const tests::fake_server::Options& options = {}) : ServerFixture(options) {}

  WsConnection open(WsOptions options = {}) {
    auto connection = connect(server.base_url(), token, std::move(options));
    EXPECT_TRUE(connection) << connection.error().message;
    // The client can learn of the upgrade before the server has registered the socket, and a frame
    // pushed in between would have nowhere to go. The count is of all sockets, so a test that
    // opens a second connection first waits for the old one to be gone.
    EXPECT_TRUE(server.wait_for_sockets(1));
    return std::move(*connection);
  }
};

std::optional<ClientFrame> frame_of(const FakeServer& server, ClientFrame::Kind kind) {
  return server.wait_for_client_frame([kind](const ClientFrame& f) { return f.kind == kind; });
}

constexpr std::string_view DEVICE_A = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr std::string_view DEVICE_B = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
// Compared as raw text, not as parsed JSON: key order, the absence of spaces and the order of the
// two ids are all part of the check. The ids must stay equal to DEVICE_A and DEVICE_B, in that
// order.
constexpr std::string_view SUBSCRIBE_BYTES =
    R"({"type":"subscribe","data":{"device_ids":["0f8fad5b-d9cb-469f-a165-70867728950e","7c9e6679-7425-40de-944b-e07fc1f90ae7"]}})";

models::WsClientMessage subscribe_both() {
  return {models::WsClientMessage::Subscribe{{*json::Uuid::parse(DEVICE_A), *json::Uuid::parse(DEVICE_B)}}};
}

TEST(WsClient, ConnectsWithoutLeakingTheTokenAndSendsTheExactSubscribeFrame) {
  Fixture f;
  // Capturing has to begin before `open`, because the connection lines checked below are written
  // while connecting.
  qelt2::testing::LogCapture log(WS_LOG_TARGET);
  auto [writer, reader] = f.open();
  ASSERT_TRUE(send(writer, subscribe_both()));
  const auto frame = frame_of(f.server, ClientFrame::Kind::Text);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->payload, SUBSCRIBE_BYTES);

  EXPECT_EQ(log.count("WS подключение к " + f.server.base_url().replace(0, 4, "ws") + "/ws"), 1u);
  EXPECT_EQ(log.count("WS подключено"), 1u);
  for (const auto& m : log.messages()) EXPECT_EQ(m.find(f.token), std::string::npos) << m;
  const auto handshake = f.server.wait_for_request([](const auto& r) { return r.path == "/ws"; });
  ASSERT_TRUE(handshake);
  // The handshake is expected to carry none of these headers; each one must read as an empty
  // string.
  for (const auto* header : {"Authorization", "User-Agent", "Origin", "Sec-WebSocket-Extensions"})
    EXPECT_EQ(handshake->header(header), "") << header;
}

TEST(WsClient, UnparsableFramesAreSkippedWithAWarning) {
  Fixture f;
  auto [writer, reader] = f.open();
  qelt2::testing::LogCapture log(WS_LOG_TARGET);
  // 199 ASCII bytes, then a two-byte letter across the 200-byte cut.
  const std::string long_text = std::string(199, 'x') + "Ж" + std::string(99, 'y');
  // Three bad frames go ahead of the good one: text that is not JSON, the long text, and valid
  // JSON of the type `weather`. A single read has to pass over all three and return the
  // notification, leaving one warning for each.
  f.server.push_text("not json");
  f.server.push_text(long_text);
  f.server.push_message("weather", "{}");
  f.server.push_message("notification", R"({"level":"info","message":"Новое устройство"})");

  const auto message = next(reader);
  ASSERT_TRUE(message);
  EXPECT_EQ(std::get<M::Notification>(message->value).message, "Новое устройство");
  const auto messages = log.messages();
  const auto warnings = std::count_if(messages.begin(), messages.end(),
                                      [](const std::string& m) { return m.starts_with("WS ошибка парсинга: "); });
  EXPECT_EQ(warnings, 3);
  const auto logged_long = std::find_if(messages.begin(), messages.end(), [](const std::string& m) {
    return m.find("xxxx") != std::string::npos;
  });
  ASSERT_NE(logged_long, messages.end());
  // The quoted text stops at a letter boundary: byte 200 is the first half of the two-byte letter,
  // so only the 199 bytes before it are shown. The size in brackets is that of the whole frame,
  // 199 + 2 + 99 = 300.
  EXPECT_TRUE(logged_long->ends_with("текст: \"" + std::string(199, 'x') + "\"… (300 bytes)")) << *logged_long;
}

TEST(WsClient, AStreamOfBadFramesIsWarnedAboutInBurstsWithTheCountHeldBack) {
  Fixture f;
  qelt2::async_runtime::ManualClock clock;
  auto [writer, opened_reader] = f.open({.clock = &clock});
  // Clang 14 lets no lambda capture a structured binding.
  auto& reader = opened_reader;
  qelt2::testing::LogCapture log(WS_LOG_TARGET);
  const auto warnings = [&] {
    std::vector<std::string> out;
    for (const auto& m : log.messages())
      if (m.starts_with("WS ошибка парсинга: ")) out.push_back(m);
    return out;
  };
  // Frames arrive in order, so once the closing notification has been read, every bad frame before
  // it has been handled and the warnings can be counted without waiting.
  const auto flood_then_read = [&](std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) f.server.push_text("not json");
    f.server.push_message("notification", R"({"level":"info","message":"после"})");
    ASSERT_TRUE(next(reader));
  };
  flood_then_read(1000);
  EXPECT_EQ(warnings().size(), RepeatLimit::BURST);
  // The clock has not moved, so these five fall into the same window as the first thousand. They
  // add no warning and only raise the held-back count.
  flood_then_read(5);
  EXPECT_EQ(warnings().size(), RepeatLimit::BURST);

  // Once the window has passed, the next bad frame is logged again and reports what was held back:
  // the 1005 earlier frames less the `BURST` that were logged. The frame that carries the report
  // is not part of that number.
  clock.advance(RepeatLimit::WINDOW);
  flood_then_read(1);
  const auto after = warnings();
  ASSERT_EQ(after.size(), RepeatLimit::BURST + 1);
  EXPECT_TRUE(after.back().ends_with(fmt::format("(пропущено таких же: {})", 1000 + 5 - RepeatLimit::BURST)))
      << after.back();
}

TEST(WsClient, PingsAreAnsweredAndACloseFrameEndsTheReading) {
  Fixture f;
  auto [writer, reader] = f.open();
  qelt2::testing::LogCapture log(WS_LOG_TARGET);
  // Control frames are answered while the client reads.
  auto reading = next_async(reader);
  f.server.push_ping("p1");
  const auto pong = frame_of(f.server, ClientFrame::Kind::Pong);
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->payload, "p1");
  f.server.push_close(1000, "bye");
  // A close frame from the server is an ordinary end of the reading: the pending read completes
  // with an empty optional.
  EXPECT_EQ(await(std::move(reading)), std::nullopt);
  EXPECT_EQ(log.count(R"(WS другой тип сообщения: Ping("p1"))"), 1u);
  EXPECT_EQ(log.count(R"(WS Close: Some(CloseFrame { code: 1000, reason: "bye" }))"), 1u);
}

TEST(WsClient, ADroppedConnectionOrAnOversizedMessageEndsTheReading) {
  Fixture f;
  {
    auto [writer, reader] = f.open();
    f.server.drop_sockets();
    EXPECT_EQ(next(reader), std::nullopt);
  }
  // Without this wait, `open` could count the dropped socket as the new one.
  ASSERT_TRUE(f.server.wait_for_sockets(0));
  WsOptions small;
  small.max_message_bytes = 1024;
  auto [writer, reader] = f.open(small);
  qelt2::testing::LogCapture log(WS_LOG_TARGET);
  // Four times the limit of 1024 bytes set above. Unlike an unparsable frame, which is skipped, a
  // message over the limit ends the reading.
  f.server.push_text(std::string(4096, 'z'));
  EXPECT_EQ(next(reader), std::nullopt);
  const auto messages = log.messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.starts_with("WS ошибка чтения: "); }));
}

TEST(WsClient, AnIdleConnectionIsPinged) {
  Fixture f;
  WsOptions options;
  options.idle_timeout = std::chrono::seconds(1);
  auto [writer, reader] = f.open(options);
  auto reading = next_async(reader);
  // The server sends nothing after the upgrade, so a ping from the client can only come from its
  // one-second idle timeout.
  EXPECT_TRUE(frame_of(f.server, ClientFrame::Kind::Ping));
  // Ends the pending read, so that the test does not wait for a message that never comes.
  f.server.push_close();
  EXPECT_EQ(await(std::move(reading)), std::nullopt);
}

// The pieces of a message keep the connection from being idle, so a message that never ends is
// given up on its own deadline; a message in a few quick pieces still reads.
TEST(WsClient, AMessageThatNeverEndsIsGivenUpAfterTheIdleTimeout) {
  Fixture f;
  WsOptions options;
  options.idle_timeout = std::chrono::seconds(1);
  auto [writer, reader] = f.open(options);
  qelt2::testing::LogCapture log(WS_LOG_TARGET);
  auto reading = next_async(reader);
  // Real time bounds the loop, so a client that never gives up fails the test after 30 seconds.
  // Fragments go out about every 100 ms, well within the one-second idle timeout, so silence
  // cannot be what ends the read.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < deadline)
    f.server.push_fragment(std::string(16, 'x'));
  // The loop also ends at its deadline. This check tells the two cases apart and keeps `get` below
  // from blocking.
  ASSERT_EQ(reading.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(reading.get(), std::nullopt);
  EXPECT_EQ(log.count("WS сообщение не завершено за 1000 мс"), 1u);

  ASSERT_TRUE(f.server.wait_for_sockets(0));
  auto [writer2, reader2] = f.open(options);
  const std::string whole = tests::fake_server::ws_message("notification", R"({"level":"info","message":"m"})");
  // The first ten bytes go as an unfinished piece and the rest completes the message, so the
  // client has to join both before parsing.
  f.server.push_fragment(whole.substr(0, 10));
  f.server.push_text(whole.substr(10));
  EXPECT_TRUE(next(reader2));
}

TEST(WsClient, RefusedOrUnusableAddressesFailToConnectAndADeclineKeepsItsStatus) {
  Fixture f;
  const std::string port = std::to_string(f.server.port());
  struct Case {
    std::string base;
    std::string token;
    std::optional<tests::fake_server::Fault> upgrade_fault;
    std::optional<unsigned> declined_status;
    bool refuses_token;
  };
  // A 401 or 403 answer to the upgrade counts as a refused token, while a 502 keeps its status but
  // says nothing about the token. The last two addresses yield no status at all; the upper-case
  // scheme fails even though its host and port are those of the running server.
  const Case cases[] = {
      {f.server.base_url(), "wrong-token", std::nullopt, 401, true},
      {f.server.base_url(), f.token, tests::fake_server::Fault::reply(403, "{}").once(), 403, true},
      {f.server.base_url(), f.token, tests::fake_server::Fault::reply(502, "proxy").once(), 502, false},
      {"HTTP://127.0.0.1:" + port, f.token, std::nullopt, std::nullopt, false},
      {"http://127.0.0.1:1", f.token, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base + " " + c.token + " " + std::to_string(c.declined_status.value_or(0)));
    // The fault applies once, so it is used up by this case's handshake and does not reach the
    // next one.
    if (c.upgrade_fault) f.server.script("GET", "/ws", *c.upgrade_fault);
    const auto connection = connect(c.base, c.token);
    ASSERT_FALSE(connection);
    EXPECT_TRUE(connection.error().message.starts_with("WS ошибка подключения: ")) << connection.error().message;
    EXPECT_EQ(connection.error().declined_status, c.declined_status);
    EXPECT_EQ(connection.error().refuses_token(), c.refuses_token);
  }
}

TEST(WsClient, SecureConnectionsTrustOnlyKnownRoots) {
  Fixture f({.tls = true});
  qelt2::testing::TempDir dir;
  const auto ca_file = (dir / "ca.pem").string();
  // The temporary stream is closed at the end of this statement, so the certificate is fully
  // written before the client opens the file.
  std::ofstream(ca_file) << f.server.tls_ca_certificate();

  // The same server is first tried without its certificate authority. This failure shows that the
  // later success comes from `extra_ca_file` and not from skipped verification.
  const auto untrusted = connect(f.server.tls_base_url(), f.token);
  ASSERT_FALSE(untrusted);
  EXPECT_TRUE(untrusted.error().message.starts_with("WS ошибка подключения: ")) << untrusted.error().message;

  WsOptions trusted;
  trusted.extra_ca_file = ca_file;
  auto connection = connect(f.server.tls_base_url(), f.token, trusted);
  ASSERT_TRUE(connection) << connection.error().message;
  ASSERT_TRUE(send(connection->first, subscribe_both()));
  const auto frame = frame_of(f.server, ClientFrame::Kind::Text);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->payload, SUBSCRIBE_BYTES);
  f.server.push_message("notification", R"({"level":"warning","message":"tls"})");
  const auto message = next(connection->second);
  ASSERT_TRUE(message);
  EXPECT_EQ(std::get<M::Notification>(message->value).message, "tls");
}

}  // namespace
}  // namespace orvel_nuv::api
