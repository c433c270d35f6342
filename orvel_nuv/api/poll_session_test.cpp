/*
 * Drives a live poll session end to end against a fake server and checks the exact updates its
 * handler receives. The fixture signs in, takes the first device and collects updates as the test
 * thread, acting as the UI thread, drains its queue. Tests script the events a poll pushes, or
 * push frames by hand once the session id is known, and then wait for an update that ends the
 * session. Idle time runs on a manual clock, so five minutes pass without waiting.
 */
#include "orvel_nuv/api/poll_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/counting_waker.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/json/document.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/async_runtime/ui_waker.h"

namespace orvel_nuv::api {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::ClientFrame;
using tests::fake_server::Fault;

constexpr std::string_view OTHER_SESSION = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// After these the session posts nothing more. A finished or failed poll is not among them, because
// the closing count still follows, and neither is a failed subscription, after which the poll is
// started all the same.
bool ends_session(const PollUpdate& update) {
  return std::holds_alternative<PollSocketClosed>(update) || std::holds_alternative<PollStartFailed>(update) ||
         std::holds_alternative<PollConnectFailed>(update);
}

struct PollFixture : testing::ServerFixture {
  // Drives only the session's own timing; the spacing between UI drains uses the runtime clock, so
  // updates arrive without advancing this one.
  qelt2::async_runtime::ManualClock clock;
  json::Uuid device_id;
  models::PollRequest request = [] {
    models::PollRequest r;
    r.data_types = {models::DataKind::Current, models::DataKind::Hourly};
    r.hex_data = true;
    return r;
  }();
  // Touched only on the test thread, since the handler runs inside a drain; it needs no lock.
  std::vector<PollUpdate> updates;
  PollHandle handle;

  PollFixture() {
    qelt2::async_runtime::record_ui_thread();
    sign_in();
    const auto devices = get_devices(client);
    EXPECT_TRUE(devices && !devices->empty());
    // An ASSERT cannot return from a constructor, so the expectation above records the failure and
    // this guard avoids reading an empty list.
    if (devices && !devices->empty()) device_id = devices->front().id;
  }

  void start() {
    // The handler holds `this`, so the fixture must outlive any drain that may still deliver
    // updates.
    handle = start_poll_task(
        client, device_id, request, [this](PollUpdate update) { updates.push_back(std::move(update)); }, clock);
  }
  bool wait_for(std::size_t count) {
    // One drain can hand over several updates, so the count may be passed without ever being
    // equal.
    return testing::drain_until([&] { return updates.size() >= count; });
  }
  bool wait_for_end() {
    // Looks only at the last update, so one left from an earlier poll would satisfy it at once;
    // clear `updates` before starting again.
    return testing::drain_until([&] { return !updates.empty() && ends_session(updates.back()); });
  }
  // The session id the start named, once it has.
  std::string session_id() const {
    // The start's answer is posted before any progress is followed, so it comes first unless the
    // subscription failed or no session began.
    const auto* started = updates.empty() ? nullptr : std::get_if<PollSessionStarted>(&updates.front());
    return started ? started->session_id.to_string() : std::string();
  }
  // A progress frame of a session of the polled device.
  void push_event(std::string_view session, std::string_view event) {
    server.push_message("poll_progress", R"({"device_id":")" + device_id.to_string() + R"(","session_id":")" +
                                             std::string(session) + R"(","event":)" + std::string(event) + "}");
  }
  // Needs at least one update; callers wait for some before asking.
  std::vector<PollUpdate> after_start() const { return {updates.begin() + 1, updates.end()}; }
};

TEST(StartPollTask, SubscribesThenStartsAndFollowsItsSessionToTheEnd) {
  PollFixture f;
  f.start();
  ASSERT_TRUE(f.wait_for_end());
  ASSERT_FALSE(f.session_id().empty()) << f.updates.size();
  // Ten progress messages give the ten updates up to the finish, so the close reports 10. The
  // session id came with the HTTP answer and is not counted.
  const std::vector<PollUpdate> expected{
      PollPhaseChanged{1},
      PollLogLine{"Подключение к прибору"},
      PollPhaseChanged{2},
      PollExchange{{1, "Идентификация", "01 11", "01 11 05 4B 41 52 41 54", 48, std::nullopt}},
      PollPhaseChanged{3},
      PollLogLine{"Чтение часового архива"},
      PollExchange{{2, "Часовой архив", "01 03 00 10 00 08", "01 03 10 00 00 05 FA", 95, std::nullopt}},
      PollDuplicatesSkipped{2},
      PollPhaseChanged{4},
      PollFinished{24, 1310},
      PollSocketClosed{10},
  };
  EXPECT_EQ(f.after_start(), expected);

  const auto subscribe =
      f.server.wait_for_client_frame([](const ClientFrame& c) { return c.kind == ClientFrame::Kind::Text; });
  ASSERT_TRUE(subscribe);
  EXPECT_EQ(subscribe->payload, R"({"type":"subscribe","data":{"device_ids":[")" + f.device_id.to_string() + R"("]}})");
  const auto post =
      f.server.wait_for_request([](const auto& r) { return r.method == "POST" && r.path.ends_with("/poll"); });
  ASSERT_TRUE(post);
  EXPECT_EQ(post->path, "/api/devices/" + f.device_id.to_string() + "/poll");
  EXPECT_EQ(post->body, json::to_compact(f.request));
  EXPECT_TRUE(f.server.wait_for_client_frame([](const ClientFrame& c) { return c.kind == ClientFrame::Kind::Close; }));
  EXPECT_TRUE(f.server.wait_for_sockets(0));
}

TEST(StartPollTask, AnEndPushedBeforeTheStartAnswersIsNotLost) {
  PollFixture f;
  f.server.set_poll_events({R"({"kind":"finished","payload":{"readings_count":7,"total_duration_ms":90}})"});
  // The delay lets the finish arrive while the session id is still unknown; it is held back, then
  // followed after the start is reported, and counted once.
  f.server.script("POST", "/api/devices/{id}/poll", Fault::late_answer(500ms).once());
  f.start();
  ASSERT_TRUE(f.wait_for_end());
  ASSERT_FALSE(f.session_id().empty());
  EXPECT_EQ(f.after_start(), (std::vector<PollUpdate>{PollFinished{7, 90}, PollSocketClosed{1}}));
}

// A poll that pushes lines faster than the panel takes them: the newest lines come in order and
// the end is never dropped.
TEST(StartPollTask, AFloodOfProgressLinesKeepsTheNewestInOrderAndTheEnd) {
  PollFixture f;
  constexpr int LINES = 5000;
  std::vector<std::string> events;
  for (int n = 0; n < LINES; ++n) events.push_back(R"({"kind":"log_line","payload":"line )" + std::to_string(n) + R"("})");
  events.push_back(R"({"kind":"finished","payload":{"readings_count":7,"total_duration_ms":90}})");
  f.server.set_poll_events(events);
  f.start();
  ASSERT_TRUE(f.wait_for_end());
  std::vector<int> lines;
  // Skips the five characters of "line " to reach the number.
  for (const PollUpdate& update : f.after_start())
    if (const auto* line = std::get_if<PollLogLine>(&update)) lines.push_back(std::stoi(line->text.substr(5)));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(lines.back(), LINES - 1);
  ASSERT_GE(f.updates.size(), 3u);
  // The closing count is last, so the finish stands just before it.
  EXPECT_EQ(f.updates[f.updates.size() - 2], (PollUpdate{PollFinished{7, 90}}));
}

TEST(StartPollTask, OnlyItsOwnSessionIsFollowedAndTheEndStopsTheReading) {
  PollFixture f;
  f.server.set_poll_events({R"({"kind":"log_line","payload":"начало"})"});
  f.start();
  // The start and the first line: from here the session id is known, and pushed frames are
  // followed directly.
  ASSERT_TRUE(f.wait_for(2));
  const std::string own = f.session_id();
  ASSERT_FALSE(own.empty());
  f.push_event(OTHER_SESSION, R"({"kind":"failed","payload":{"error":"чужой"}})");
  f.server.push_message("notification", R"({"level":"info","message":"x"})");
  f.push_event(own, R"({"kind":"step_changed","payload":"error"})");
  f.push_event(own, R"({"kind":"failed","payload":{"error":"нет связи"}})");
  f.push_event(own, R"({"kind":"log_line","payload":"после"})");
  ASSERT_TRUE(f.wait_for_end());
  // The count covers the first line, the other session's failure, the notification, the step and
  // the own failure. Foreign messages are counted though not shown, while the line after the
  // failure is never read.
  EXPECT_EQ(f.after_start(), (std::vector<PollUpdate>{PollLogLine{"начало"}, PollPhaseChanged{5},
                                                      PollFailed{"нет связи"}, PollSocketClosed{5}}));
}

TEST(StartPollTask, AStoppedHandleLetsNoLaterUpdateThroughAndClosesTheSocket) {
  PollFixture f;
  f.server.set_poll_events({R"({"kind":"log_line","payload":"начало"})"});
  f.start();
  ASSERT_TRUE(f.wait_for(2));
  // The next update is posted and waits in the UI queue when the stop comes: it is dropped.
  const auto waker = std::make_shared<testing::CountingWaker>();
  // Set once the earlier updates are drained, so the first wake means that the new line is queued.
  qelt2::async_runtime::set_ui_waker(waker);
  f.push_event(f.session_id(), R"({"kind":"log_line","payload":"в очереди"})");
  const bool queued = waker->wait_beyond(0);
  // Cleared before the assertion, which would otherwise leave the waker set for later tests when
  // it fails.
  qelt2::async_runtime::clear_ui_waker();
  ASSERT_TRUE(queued);
  // Nothing has been drained since the line was queued, so the stop comes before its delivery.
  f.handle.stop();
  EXPECT_TRUE(f.handle.stopped());
  f.push_event(f.session_id(), R"({"kind":"finished","payload":{"readings_count":1,"total_duration_ms":5}})");
  EXPECT_TRUE(f.server.wait_for_client_frame([](const ClientFrame& c) { return c.kind == ClientFrame::Kind::Close; }));
  EXPECT_TRUE(f.server.wait_for_sockets(0));
  // Runs the waiting drain, which finds the handle stopped and discards the line.
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(f.after_start(), (std::vector<PollUpdate>{PollLogLine{"начало"}}));
  EXPECT_FALSE(PollHandle().stopped());
  PollHandle().stop();
}

TEST(StartPollTask, ASocketTheServerClosesEndsTheSessionWithItsCount) {
  PollFixture f;
  f.server.set_poll_events({R"({"kind":"log_line","payload":"начало"})"});
  f.start();
  ASSERT_TRUE(f.wait_for(2));
  f.server.push_close();
  ASSERT_TRUE(f.wait_for_end());
  EXPECT_EQ(f.after_start(), (std::vector<PollUpdate>{PollLogLine{"начало"}, PollSocketClosed{1}}));
}

TEST(StartPollTask, ASessionSilentForTheIdleTimeIsGivenUp) {
  PollFixture f;
  f.server.set_poll_events({R"({"kind":"step_changed","payload":"reading"})"});
  f.start();
  ASSERT_TRUE(f.wait_for(2));
  // The idle timer is armed only after the first updates are posted, so seeing them is not enough;
  // advancing earlier would shift the timer's start.
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return f.clock.pending() == 1; }));
  f.clock.advance(3min);
  f.push_event(f.session_id(), R"({"kind":"log_line","payload":"ещё жив"})");
  // Waiting here makes sure the line is stamped at minute 3, before the clock moves on.
  ASSERT_TRUE(f.wait_for(3));
  // At minute 5 the timer fires, finds only 2 quiet minutes and arms itself for the remaining 3.
  f.clock.advance(2min);
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(f.updates.size(), 3u);
  // At minute 8 the quiet time reaches the full 5 minutes and the session ends.
  f.clock.advance(3min);
  ASSERT_TRUE(f.wait_for_end());
  EXPECT_EQ(f.after_start(),
            (std::vector<PollUpdate>{PollPhaseChanged{3}, PollLogLine{"ещё жив"}, PollSocketClosed{2}}));
  EXPECT_TRUE(f.server.wait_for_sockets(0));
}

TEST(StartPollTask, NoPollIsStartedWithoutATokenOrASocketAndARefusedStartClosesIt) {
  PollFixture f;
  f.client.set_token(std::nullopt);
  f.start();
  ASSERT_TRUE(f.wait_for_end());
  EXPECT_EQ(f.updates, (std::vector<PollUpdate>{PollStartFailed{no_token_error()}}));

  f.sign_in();
  f.updates.clear();
  // The body is a valid start answer, yet the 200 status alone makes it a refusal.
  f.server.script("POST", "/api/devices/{id}/poll",
                  Fault::reply(200, R"({"session_id":")" + std::string(OTHER_SESSION) + R"("})").once());
  f.start();
  ASSERT_TRUE(f.wait_for_end());
  EXPECT_EQ(f.updates, (std::vector<PollUpdate>{PollStartFailed{
                           {ApiError::Server{200, R"({"session_id":")" + std::string(OTHER_SESSION) + R"("})"}}}}));
  EXPECT_TRUE(f.server.wait_for_sockets(0));

  const auto posts = [&] {
    std::size_t n = 0;
    for (const auto& r : f.server.requests()) n += r.method == "POST" && r.path.ends_with("/poll");
    return n;
  };
  f.updates.clear();
  // The refused start above already posted once, so the check compares with this count instead of
  // zero.
  const std::size_t posted = posts();
  f.server.stop();
  f.start();
  ASSERT_TRUE(f.wait_for_end());
  ASSERT_EQ(f.updates.size(), 1u);
  const auto* failed = std::get_if<PollConnectFailed>(&f.updates.front());
  ASSERT_TRUE(failed);
  // Only the prefix is fixed; the rest is the connection's own error text.
  EXPECT_TRUE(failed->error.starts_with("WS ошибка подключения: ")) << failed->error;
  EXPECT_EQ(posts(), posted);
}

}  // namespace
}  // namespace orvel_nuv::api
