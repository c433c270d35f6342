/*
 * Runs a LiveListenerSlot against a fake server and checks what reaches the data signals, the log
 * and the server's record of requests. The test's own thread plays the UI thread, so a pushed
 * frame changes a signal only while the test drains the UI queue. Two waits therefore differ:
 * `drain_until` runs posted UI work, while `wait_until` just lets the other threads get on, which
 * leaves a received message unapplied. Reconnect pauses run on a manual clock, and a test waits
 * until a pause is pending before it advances that clock. Frames keep their order, so a marker
 * pushed last shows that the earlier ones were handled.
 */
#include "orvel_nuv/api/live_events.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/ws_client.h"
#include "orvel_nuv/models/journal_merge.h"
#include "orvel_nuv/models/shown_line.h"
#include "orvel_nuv/models/testing/device_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "tests/fake_server/testing/request_count.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using qelt2::signal::Signal;
using tests::fake_server::ClientFrame;

// The ids are written exactly as the client writes them back: the subscribe command is compared
// with these strings character by character.
constexpr std::string_view DEVICE_A = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";
constexpr std::string_view DEVICE_B = "2a438f2a-3172-4442-bbce-14ab261db1d4";
constexpr std::string_view TASK = "0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b";

// The parse result is dereferenced unchecked, so the text must be a well-formed UUID.
json::Uuid uuid(std::string_view text) { return *json::Uuid::parse(text); }

// `second` goes straight into the timestamp's seconds, so it must stay within 0 to 59. It is also
// what tells one reading from another: 5 gives 00:00:05.
std::string reading_json(int second) {
  return fmt::format(R"({{"device_id":"{}","timestamp":"2026-12-01T00:00:{:02}Z","data_type":"hourly",)"
                     R"("values":[],"status":"ok"}})",
                     DEVICE_A, second);
}

// `message` and `progress_id` are inserted as raw JSON. A message may carry JSON escapes but no
// bare quote, and a progress id that is a string must bring its own quotes, while the default is
// the bare word null. Calls that leave `second` out all get the same timestamp, so such lines
// differ by their text alone.
std::string journal_json(std::string_view message, std::string_view level = "info",
                         std::string_view progress_id = "null", int second = 0) {
  return fmt::format(R"({{"timestamp":"2026-12-01T10:00:{:02}Z","rule_id":null,"rule_name":"night",)"
                     R"("device_id":null,"device_name":null,"message":"{}","level":"{}","progress":null,)"
                     R"("progress_id":{}}})",
                     second, message, level, progress_id);
}

// The device id is written twice, outside and inside the status, and both places get the same
// text. `daily_count` is the number by which the tests recognise which update won.
std::string status_json(std::string_view device, int daily_count) {
  return fmt::format(R"({{"device_id":"{0}","status":{{"device_id":"{0}","hourly_count":0,"hourly_expected":0,)"
                     R"("daily_count":{1},"daily_expected":31,"monthly_count":0,"error_count":0,)"
                     R"("last_reading_at":null}}}})",
                     device, daily_count);
}

// Matches by prefix because these lines end in details that vary, such as a parser's error or a
// number of dropped messages. Each match adds true, that is 1.
std::size_t count_starting(const qelt2::testing::LogCapture& log, std::string_view prefix) {
  std::size_t n = 0;
  for (const auto& m : log.messages()) n += m.starts_with(prefix);
  return n;
}

// These lines go to the WS_LOG_TARGET logger, so a capture of "orvel_nuv" alone does not stand in
// for a capture of that target.
constexpr std::string_view PARSE_FAILED = "WS ошибка парсинга: ";

// Member order matters: `slot` is declared last and so destroyed first, and its destructor ends
// the listener while the signals, the clock and the base class's server still exist. `signals`
// holds a lambda that captures `this`, so the fixture must stay where it was built; the slot's
// deleted copy operations keep it from being copied.
struct LiveFixture : testing::ServerFixture {
  qelt2::async_runtime::ManualClock clock;
  int sessions_ended = 0;
  LiveSignals signals{Signal<std::vector<models::Reading>>({}),
                      Signal<models::DeviceList>(models::share_list<models::Device>({})),
                      Signal<models::SchedulerJournal>({}),
                      Signal<models::ReadingStatusIndex>({}),
                      BackgroundFailureSignal(std::nullopt),
                      Signal<ConnectionStatus>(ConnectionStatus::Checking),
                      [this] { ++sessions_ended; }};
  LiveListenerSlot slot{clock};

  // Recording this thread comes first, so that whatever is posted to the UI from then on belongs
  // to the thread that drains the queue. Signing in gives `client` the token that `replace` reads.
  LiveFixture() {
    qelt2::async_runtime::record_ui_thread();
    sign_in();
  }
  // The devices the client knows, as a loaded list names them.
  void know(std::initializer_list<std::string_view> ids) {
    std::vector<models::Device> devices;
    for (const std::string_view id : ids) {
      devices.push_back(models::testing::client_device(std::string(id)));
      devices.back().id = uuid(id);
    }
    signals.devices.set(models::share_list(std::move(devices)));
  }
  // Returns once the server has an open socket, which may be before the client's open handler has
  // sent its subscription; tests that need the command wait for the text frame as well. A failed
  // ASSERT leaves only this function, and the calling test goes on.
  void start(std::vector<json::Uuid> ids = {}) {
    slot.replace(client, std::move(ids), signals);
    ASSERT_TRUE(server.wait_for_sockets(1));
  }
  // Keeps text frames alone, so frames of other kinds do not disturb the exact comparison of the
  // commands sent.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const auto& f : server.client_frames())
      if (f.kind == ClientFrame::Kind::Text) out.push_back(f.payload);
    return out;
  }
  // The qualified name is needed: inside the class this member hides the free function of the same
  // name.
  std::size_t requests_to(std::string_view path) const { return tests::fake_server::requests_to(server, path); }
  std::vector<models::Reading> readings() const { return signals.recent_readings.get_untracked(); }
  // The listener sets the status in work posted to the UI thread, so waiting without draining
  // would never see it change.
  bool shows(ConnectionStatus status) {
    return testing::drain_until([&] { return signals.server_status.get_untracked() == status; });
  }
  // Every frame pushed before this one has been handed to the UI queue once it is applied.
  void push_marker_and_drain(std::string_view message = "marker") {
    // The capture opens before the push, so the marker's line cannot slip by, and it counts only
    // lines written during this call. `message` goes unescaped into the JSON and is then looked
    // for in its quoted log form, so it has to be text that neither form would escape.
    qelt2::testing::LogCapture log("orvel_nuv");
    server.push_message("notification", fmt::format(R"({{"level":"info","message":"{}"}})", message));
    const std::string logged = fmt::format("Уведомление от сервера: \"{}\"", message);
    ASSERT_TRUE(testing::drain_until([&] { return log.count(logged) == 1; }));
  }
};

TEST(LiveListener, SubscribesToItsDevicesAndKeepsTheTwentyNewestReadings) {
  LiveFixture f;
  f.start({uuid(DEVICE_A), uuid(DEVICE_B)});
  ASSERT_TRUE(f.server.wait_for_client_frame([](const ClientFrame& c) { return c.kind == ClientFrame::Kind::Text; }));
  EXPECT_EQ(f.commands(), std::vector<std::string>{fmt::format(
                              R"({{"type":"subscribe","data":{{"device_ids":["{}","{}"]}}}})", DEVICE_A, DEVICE_B)});

  // Seconds 0 to 24 are pushed and each reading goes to the head of the list. After the 25th the
  // list runs from 24 down to 5, and 0 to 4 have fallen off the end. The result is the same
  // however the frames are split into batches.
  for (int i = 0; i < 25; ++i) f.server.push_message("new_reading", reading_json(i));
  const auto newest = *json::parse_rfc3339_relaxed("2026-12-01T00:00:24Z");
  // With the order kept, second 24 at the head means that the other 24 readings were applied
  // before it.
  ASSERT_TRUE(testing::drain_until([&] { return !f.readings().empty() && f.readings().front().timestamp == newest; }));
  const auto readings = f.readings();
  ASSERT_EQ(readings.size(), 20u);
  EXPECT_EQ(readings.back().timestamp, *json::parse_rfc3339_relaxed("2026-12-01T00:00:05Z"));
}

TEST(LiveListener, StatusesAndJournalLinesMergeAndOtherKindsChangeNothing) {
  LiveFixture f;
  qelt2::testing::LogCapture ws_log(WS_LOG_TARGET);
  f.know({DEVICE_A, DEVICE_B});
  f.start();
  const std::string task = fmt::format(R"("{}")", TASK);
  f.server.push_message("reading_status_updated", status_json(DEVICE_A, 1));
  f.server.push_message("reading_status_updated", status_json(DEVICE_B, 2));
  f.server.push_message("reading_status_updated", status_json(DEVICE_A, 3));
  // Traced through the merge, newest first: "reading 1/3" stands alone, then "other" goes above
  // it. "reading 2/3" has the same progress id, so it replaces "reading 1/3" where that line
  // stands instead of moving to the top. The second "other" equals the first, timestamp included,
  // and adds nothing. Two entries remain.
  f.server.push_message("scheduler_log", journal_json("reading 1/3", "info", task, 1));
  f.server.push_message("scheduler_log", journal_json("other", "info", "null", 2));
  f.server.push_message("scheduler_log", journal_json("reading 2/3", "warning", task, 3));
  f.server.push_message("scheduler_log", journal_json("other", "info", "null", 2));
  // A level the client does not know drops only its own frame.
  f.server.push_message("scheduler_log", journal_json("loud", "critical", "null", 4));
  // This frame and the device status after it are well formed but of kinds the listener does not
  // act on. They must leave no parse error, so the single one counted below belongs to the
  // "critical" line.
  f.server.push_message("poll_progress", fmt::format(R"({{"device_id":"{}","session_id":"{}",)"
                                                     R"("event":{{"kind":"step_changed","payload":"reading"}}}})",
                                                     DEVICE_A, TASK));
  f.server.push_message("device_status", fmt::format(R"({{"device_id":"{}","online":false}})", DEVICE_A));
  f.push_marker_and_drain();

  const auto statuses = f.signals.reading_statuses.get_untracked();
  ASSERT_EQ(statuses.size(), 2u);
  // Device A was sent counts 1 and then 3; the later update overwrites the earlier one, so the map
  // holds one entry per device.
  EXPECT_EQ(statuses.at(uuid(DEVICE_A)).daily_count, 3u);
  EXPECT_EQ(statuses.at(uuid(DEVICE_B)).daily_count, 2u);

  const auto journal = f.signals.scheduler_journal.get_untracked();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0]->message, "other");
  EXPECT_EQ(journal[1]->message, "reading 2/3");
  EXPECT_EQ(journal[1]->level, models::NotificationLevel::Warning);
  EXPECT_EQ(count_starting(ws_log, PARSE_FAILED), 1u);
  EXPECT_TRUE(f.readings().empty());
  EXPECT_EQ(f.signals.devices.get_untracked()->size(), 2u);
}

TEST(LiveListener, WithoutDevicesItSendsNoCommandAndStillApplies) {
  LiveFixture f;
  f.start();
  f.server.push_message("new_reading", reading_json(1));
  // The empty id list only skips the subscribe command in the open handler; receiving and applying
  // do not depend on it.
  ASSERT_TRUE(testing::drain_until([&] { return f.readings().size() == 1; }));
  EXPECT_TRUE(f.commands().empty());
}

TEST(LiveListener, ANewDeviceNotificationReloadsTheDevicesAndOthersAreOnlyLogged) {
  LiveFixture f;
  f.start();
  f.push_marker_and_drain("Сервер перезапущен");
  EXPECT_EQ(f.requests_to("/api/devices"), 0u);
  // The text that triggers the reload stands in the middle of the message, since the listener
  // searches for it anywhere and not just at the start.
  f.server.push_message("notification", R"({"level":"info","message":"Добавлено: Новое устройство №51"})");
  ASSERT_TRUE(testing::drain_until([&] { return f.signals.devices.get_untracked()->size() == 50; }));
  EXPECT_EQ(f.requests_to("/api/devices"), 1u);
  // The outcome is reported in the same UI task as the list and right after it, so once the 50
  // devices show, the failure signal has its final value too.
  EXPECT_FALSE(f.signals.background_failure.get_untracked());
}

// No raw line break or escape sequence of the server reaches a log line, and none is long.
void expect_inert_and_short(const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    EXPECT_LE(line.size(), 2 * WS_LOGGED_TEXT_BYTES + 200) << line.substr(0, 300);
    EXPECT_EQ(line.find_first_of("\n\r\x1b\x07"), std::string::npos) << line.substr(0, 300);
  }
}

TEST(LiveListener, PushedTextIsLoggedCutAndEscaped) {
  LiveFixture f;
  qelt2::testing::LogCapture log("orvel_nuv");
  qelt2::testing::LogCapture ws_log(WS_LOG_TARGET);
  f.start();
  // A forged line and a terminal escape, then megabytes; in a notification and in a bad frame.
  const std::string hostile =
      R"(Внимание\n2026-12-28 [warn] forged\u001b]0;title\u0007)" + std::string(std::size_t{3} << 20, 'z');
  f.server.push_message("notification", R"({"level":"info","message":")" + hostile + R"("})");
  f.server.push_message("notification", R"({"level":")" + hostile + R"(","message":"x"})");
  f.push_marker_and_drain();

  const auto lines = log.messages();
  const auto notice = std::find_if(lines.begin(), lines.end(),
                                   [](const auto& m) { return m.starts_with("Уведомление от сервера: \"Внимание"); });
  ASSERT_NE(notice, lines.end());
  EXPECT_TRUE(
      notice->starts_with(R"(Уведомление от сервера: "Внимание\n2026-12-28 [warn] forged\u{1b}]0;title\u{7}zz)"))
      << notice->substr(0, 300);
  // The size named at the end is not the 3 MiB that were sent but SHOWN_LINE_BYTES plus the three
  // UTF-8 bytes of the ellipsis. The message had thus been cut to a shown line before the log cut
  // it a second time.
  EXPECT_TRUE(notice->ends_with("z\"… (" + std::to_string(models::SHOWN_LINE_BYTES + std::string("…").size()) + " bytes)"))
      << notice->substr(0, 300);
  expect_inert_and_short(lines);
  EXPECT_EQ(count_starting(ws_log, PARSE_FAILED), 1u);
  expect_inert_and_short(ws_log.messages());
}

TEST(LiveListener, AFailedDeviceReloadKeepsTheListAndShowsItsErrorUntilOneSucceeds) {
  LiveFixture f;
  f.start();
  // The fault answers one request only, so the second notification's reload gets the server's
  // normal list.
  f.server.script("GET", "/api/devices", tests::fake_server::Fault::reply(500, "boom").once());
  const auto notify_new_device = [&] {
    f.server.push_message("notification", R"({"level":"info","message":"Новое устройство"})");
  };
  notify_new_device();
  ASSERT_TRUE(testing::drain_until([&] { return f.signals.background_failure.get_untracked().has_value(); }));
  EXPECT_EQ(*f.signals.background_failure.get_untracked(),
            (BackgroundFailure{BackgroundTask::DeviceReload, "Server 500: boom"}));
  EXPECT_TRUE(f.signals.devices.get_untracked()->empty());
  notify_new_device();
  // A success passes no error to the outcome handler, and that clears the failure shown earlier.
  ASSERT_TRUE(testing::drain_until([&] { return !f.signals.background_failure.get_untracked().has_value(); }));
  EXPECT_EQ(f.signals.devices.get_untracked()->size(), 50u);
}

TEST(LiveListener, AfterTheServerClosesItWaitsTenSecondsAndSubscribesAgain) {
  LiveFixture f;
  qelt2::testing::LogCapture log("orvel_nuv");
  f.start({uuid(DEVICE_A)});
  ASSERT_TRUE(f.server.wait_for_client_frame([](const ClientFrame& c) { return c.kind == ClientFrame::Kind::Text; }));
  f.server.push_close();
  // The pause must be pending before the clock moves: time advanced earlier would not count
  // towards it, and the checks at 9 s and 10 s would be off.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  EXPECT_EQ(log.count("WS live listener: соединение потеряно, переподключение..."), 1u);
  f.clock.advance(9s);
  EXPECT_EQ(f.requests_to("/ws"), 1u);
  f.clock.advance(1s);
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.commands().size() == 2; }));
  // The ids live in the listener's state, so each opened connection sends the same subscription
  // again.
  EXPECT_EQ(f.commands()[0], f.commands()[1]);
  EXPECT_EQ(log.count("WS live listener подключён"), 2u);
}

TEST(LiveListener, TheStatusFollowsTheConnectionAtOnce) {
  LiveFixture f;
  using tests::fake_server::Fault;
  f.start();
  ASSERT_TRUE(f.shows(ConnectionStatus::Online));

  // While the ping that follows a loss waits for its answer.
  f.server.script("GET", "/api/status", Fault::no_answer().once());
  f.server.drop_sockets();
  ASSERT_TRUE(f.shows(ConnectionStatus::Checking));
  ASSERT_TRUE(f.server.wait_for_request([](const auto& r) { return r.path == "/api/status"; }));
  EXPECT_EQ(f.signals.server_status.get_untracked(), ConnectionStatus::Checking);

  // A failed connect pings too.
  f.server.script("GET", "/api/status", Fault::reply(503, "down"));
  f.server.script("GET", "/ws", Fault::drop().once());
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(10s);
  ASSERT_TRUE(f.shows(ConnectionStatus::Offline));

  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(10s);
  ASSERT_TRUE(f.shows(ConnectionStatus::Online));
  // A dropped handshake is no refusal of the token, so the session is not touched.
  EXPECT_EQ(f.sessions_ended, 0);
}

TEST(LiveListener, AfterARestartThatForgotTheTokenTheSessionEndsOnce) {
  LiveFixture f;
  qelt2::testing::LogCapture log("orvel_nuv");
  f.start();
  f.server.drop_sockets();
  f.server.forget_tokens();
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(10s);
  // The session check hands its answer to the UI thread, hence the drain. The slot is ended before
  // the callback that counts, so once the count is 1 the slot is already empty.
  ASSERT_TRUE(testing::drain_until([&] { return f.sessions_ended == 1; }));
  EXPECT_FALSE(f.slot.running());
  EXPECT_EQ(log.count("WS live listener: токен отклонён, сеанс завершён"), 1u);
  EXPECT_EQ(f.requests_to("/api/auth/me"), 1u);
  // The refused listener's pause connects no more.
  f.clock.advance(60s);
  EXPECT_EQ(f.clock.pending(), 0u);
  // One request opened the first connection and the second was refused; 60 s of clock time add no
  // third.
  EXPECT_EQ(f.requests_to("/ws"), 2u);
  EXPECT_EQ(f.sessions_ended, 1);
}

TEST(LiveListener, ADeclinedHandshakeOfAValidSessionIsCheckedOnceAndTriedAgainLater) {
  LiveFixture f;
  using tests::fake_server::Fault;
  qelt2::testing::LogCapture log("orvel_nuv");
  const auto attempts = [&] { return f.requests_to("/ws"); };
  f.server.script("GET", "/ws", Fault::reply(401, R"({"error":"Токен недействителен","code":"invalid_token"})"));
  // Calls `replace` directly because `start` would wait for a socket, which a refused handshake
  // never opens.
  f.slot.replace(f.client, {}, f.signals);
  const auto checks_passed = [&] {
    return log.count("WS live listener: токен не отклонён (сеанс подтверждён), переподключение...");
  };
  ASSERT_TRUE(testing::drain_until([&] { return checks_passed() == 1; }));
  // The pause grows with repeated failures: 10 s after the first refusal and 20 s after the
  // second. Stopping 1 s short each time shows that the attempt does not come early.
  for (const auto pause : {10s, 20s}) {
    const auto before = attempts();
    ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
    f.clock.advance(pause - 1s);
    EXPECT_EQ(attempts(), before);
    f.clock.advance(1s);
    ASSERT_TRUE(qelt2::testing::wait_until([&] { return attempts() == before + 1; }));
  }
  // Three handshakes were refused by now, but the first one set `session_checked`, so the later
  // two return before asking again.
  EXPECT_EQ(f.requests_to("/api/auth/me"), 1u);

  // Once a connection has opened, the next refusal is checked again.
  f.server.clear_faults();
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  // After the third refusal the pause is 40 s. The connection that then opens clears
  // `session_checked` and also brings the pause back to 10 s, which the next advance relies on.
  f.clock.advance(40s);
  ASSERT_TRUE(f.server.wait_for_sockets(1));
  f.server.script("GET", "/ws", Fault::reply(403, "{}").once());
  f.server.drop_sockets();
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(10s);
  ASSERT_TRUE(testing::drain_until([&] { return checks_passed() == 2; }));
  EXPECT_EQ(f.requests_to("/api/auth/me"), 2u);
  EXPECT_EQ(f.sessions_ended, 0);
  EXPECT_TRUE(f.slot.running());
}

TEST(LiveListener, AReplacedListenerAppliesNothingMoreAndEachEventLandsOnce) {
  LiveFixture f;
  f.start({uuid(DEVICE_A)});
  const std::string first_token = *f.client.token();
  // Received by the first listener but not yet applied when the login changes.
  qelt2::testing::LogCapture ws_log(WS_LOG_TARGET);
  f.server.push_message("new_reading", reading_json(1));
  // The parse error is logged when the frame is received, without the UI thread. As frames keep
  // their order, seeing it proves that the reading before it has arrived, while nothing has been
  // drained yet.
  f.server.push_text("not json");
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return count_starting(ws_log, PARSE_FAILED) == 1; }));

  f.sign_in("viewer");
  f.slot.replace(f.client, {uuid(DEVICE_B)}, f.signals);
  // Both conditions are needed: two handshakes show that the new listener connected, and a single
  // socket shows that the old one was closed.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.requests_to("/ws") == 2 && f.server.socket_count() == 1; }));
  EXPECT_EQ(f.server.requests().back().query, "token=" + *f.client.token());
  f.server.push_message("new_reading", reading_json(2));
  f.push_marker_and_drain();
  // The first reading's drain still sits in the UI queue and runs here, but it finds its listener
  // no longer current and changes nothing. Only second 2 lands.
  ASSERT_EQ(f.readings().size(), 1u);
  EXPECT_EQ(f.readings()[0].timestamp, *json::parse_rfc3339_relaxed("2026-12-01T00:00:02Z"));

  f.clock.advance(60s);
  const auto requests = f.server.requests();
  // The old token appears in one handshake only, so the first listener did not reconnect during
  // the 60 s.
  EXPECT_EQ(std::ranges::count(requests, "token=" + first_token, &tests::fake_server::RecordedRequest::query), 1);
  EXPECT_EQ(f.requests_to("/ws"), 2u);
}

TEST(LiveListener, AfterTheEndNothingReconnectsEvenFromAPause) {
  LiveFixture f;
  f.start();
  f.server.drop_sockets();
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.slot.end();
  EXPECT_FALSE(f.slot.running());
  f.clock.advance(60s);
  // Reading the count after the advance holds whether ending removes the pause or lets it run out
  // without connecting.
  EXPECT_EQ(f.clock.pending(), 0u);
  EXPECT_EQ(f.requests_to("/ws"), 1u);
  EXPECT_EQ(f.server.socket_count(), 0u);
}

TEST(LiveListener, EndingClosesTheOpenConnection) {
  LiveFixture f;
  f.start();
  f.slot.end();
  ASSERT_TRUE(f.server.wait_for_sockets(0));
  // Closing on purpose must not count as a loss, which would bring a new handshake after 10 s.
  f.clock.advance(60s);
  EXPECT_EQ(f.requests_to("/ws"), 1u);
}

// Lines pushed faster than the UI takes them wait in a bounded batch: the journal ends with the
// newest lines in order, and what fell out is logged once while the slot's clock stands still.
TEST(LiveListener, AFloodOfJournalLinesKeepsTheNewestAndLogsTheDropsAtALimitedRate) {
  LiveFixture f;
  f.start();
  qelt2::testing::LogCapture log("orvel_nuv");
  constexpr int LINES = 3000;
  for (int n = 0; n < LINES; ++n) f.server.push_message("scheduler_log", journal_json(fmt::format("line {}", n)));
  // The identical lines merge into one entry, so 20'000 of them must not push the distinct lines
  // before them out of the journal. All these lines share one timestamp, so their order in the
  // journal is that of arrival.
  f.server.push_repeated("scheduler_log", journal_json("repeated"), 20'000);
  f.server.push_message("scheduler_log", journal_json("last"));
  ASSERT_TRUE(testing::drain_until([&] {
    const auto journal = f.signals.scheduler_journal.get_untracked();
    return !journal.empty() && journal.front()->message == "last";
  }));
  const auto journal = f.signals.scheduler_journal.get_untracked();
  ASSERT_EQ(journal.size(), models::JOURNAL_LINES_KEPT);
  EXPECT_EQ(journal[1]->message, "repeated");
  EXPECT_EQ(journal[2]->message, fmt::format("line {}", LINES - 1));
  EXPECT_EQ(journal.back()->message, fmt::format("line {}", LINES - models::JOURNAL_LINES_KEPT + 2));
  // An upper bound, because whether anything is dropped depends on how fast the frames arrive
  // between drains.
  EXPECT_LE(count_starting(log, "WS live listener: интерфейс не успевает, пропущено сообщений: "), 1u);
}

// A server that names a new device in every status grows nothing: only the devices of the list
// keep a status.
TEST(LiveListener, StatusesOfDevicesNotInTheListAreDropped) {
  LiveFixture f;
  f.know({DEVICE_A});
  f.start();
  f.server.push_message("reading_status_updated", status_json(DEVICE_A, 4));
  // The text {id} is an argument to the formatter, which does not look for fields inside
  // arguments, so it arrives unchanged in both id places of the frame given to `push_repeated`.
  f.server.push_repeated("reading_status_updated", status_json("{id}", 1), 5000);
  f.server.push_message("reading_status_updated", status_json(DEVICE_B, 2));
  f.push_marker_and_drain();
  const auto statuses = f.signals.reading_statuses.get_untracked();
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses.at(uuid(DEVICE_A)).daily_count, 4u);
}

// Huge distinct lines take a line's room each: the journal keeps them cut on a character
// boundary, with the ellipsis.
TEST(LiveListener, HugeJournalLinesAreCutOnReceipt) {
  LiveFixture f;
  f.start();
  // 4,089,446 letters z, close to 3.9 MiB, after a letter that takes two bytes in UTF-8.
  const std::string huge = "ж" + std::string((std::size_t{39} << 20) / 10, 'z');
  for (int n = 0; n < 3; ++n) f.server.push_message("scheduler_log", journal_json(fmt::format("{}{}", n, huge)));
  f.server.push_message("scheduler_log", journal_json("last"));
  ASSERT_TRUE(testing::drain_until([&] {
    const auto journal = f.signals.scheduler_journal.get_untracked();
    return !journal.empty() && journal.front()->message == "last";
  }));
  const auto journal = f.signals.scheduler_journal.get_untracked();
  ASSERT_EQ(journal.size(), 4u);
  for (int n = 0; n < 3; ++n) {
    const std::string& message = journal[static_cast<std::size_t>(3 - n)]->message;
    // The digit takes one byte and "ж" two, so SHOWN_LINE_BYTES - 3 letters z fill the line
    // exactly; the ellipsis comes on top of that size. Line n stands at 3 - n because the newest
    // line is first and "last" holds place 0.
    EXPECT_EQ(message, fmt::format("{}ж", n) + std::string(models::SHOWN_LINE_BYTES - 3, 'z') + "…");
  }
}

// Every text of a pushed journal line is cut to what the line shows, not only its message: a
// huge device name, rule name or progress phase takes a line's room too.
TEST(LiveListener, EveryTextOfAHugeJournalLineIsCutOnReceipt) {
  using Entry = models::SchedulerLogEntry;
  // Pairs a JSON field name with a reader of the matching member; the readers capture nothing, so
  // they convert to plain function pointers.
  struct Case {
    const char* field;
    std::string (*read)(const Entry&);
  };
  const Case cases[] = {
      {"device_name", [](const Entry& e) { return e.device_name.value_or(""); }},
      {"rule_name", [](const Entry& e) { return e.rule_name.value_or(""); }},
      {"phase", [](const Entry& e) { return e.progress ? e.progress->phase : std::string(); }},
      {"message", [](const Entry& e) { return e.message; }},
  };
  const std::string huge = "ж" + std::string((std::size_t{39} << 20) / 10, 'z');
  const std::string cut = "ж" + std::string(models::SHOWN_LINE_BYTES - 2, 'z') + "…";
  const auto line = [](std::string_view field, std::string_view text) {
    // Only the named field gets the long text and the others stay "short", so a failure points to
    // one field, which the trace names.
    const auto value = [&](std::string_view name) { return name == field ? text : std::string_view("short"); };
    return fmt::format(R"({{"timestamp":"2026-12-01T10:00:00Z","rule_id":null,"rule_name":"{}","device_id":null,)"
                       R"("device_name":"{}","message":"{}","level":"info",)"
                       R"("progress":{{"phase":"{}","current":1,"total":3}},"progress_id":null}})",
                       value("rule_name"), value("device_name"), value("message"), value("phase"));
  };
  LiveFixture f;
  f.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    f.server.push_message("scheduler_log", line(c.field, huge));
    f.server.push_message("scheduler_log", journal_json(std::string("after ") + c.field));
    ASSERT_TRUE(testing::drain_until([&] {
      const auto journal = f.signals.scheduler_journal.get_untracked();
      return !journal.empty() && journal.front()->message == std::string("after ") + c.field;
    }));
    const auto journal = f.signals.scheduler_journal.get_untracked();
    // The journal carries over from case to case, growing by two lines each time, so only a lower
    // bound fits. The line under test is always at place 1, just below its "after" line.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(c.read(*journal[1]), cut);
  }
}

// Notifications are logged in bursts; the next line written counts those left out.
TEST(LiveListener, AFloodOfNotificationsIsLoggedAtALimitedRate) {
  LiveFixture f;
  qelt2::testing::LogCapture log("orvel_nuv");
  f.start();
  constexpr std::size_t SENT = 40;
  f.server.push_repeated("notification", R"({"level":"info","message":"n{n}"})", SENT);
  // The marker is a journal line so that it does not add to the notifications being counted. A
  // batch changes the journal before it logs notifications, but both happen in one UI task, so the
  // waiting condition cannot see the state in between.
  f.server.push_message("scheduler_log", journal_json("marker"));
  ASSERT_TRUE(testing::drain_until([&] { return !f.signals.scheduler_journal.get_untracked().empty(); }));
  EXPECT_EQ(count_starting(log, "Уведомление от сервера: "), RepeatLimit::BURST);
  f.clock.advance(RepeatLimit::WINDOW);
  const std::string next = fmt::format("Уведомление от сервера: \"next\" (пропущено таких же: {})", SENT - RepeatLimit::BURST);
  f.server.push_message("notification", R"({"level":"info","message":"next"})");
  ASSERT_TRUE(testing::drain_until([&] { return log.count(next) == 1; }));
}

}  // namespace
}  // namespace orvel_nuv::api
