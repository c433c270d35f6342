/*
 * Drives the polling window against a loopback server and checks what a poll leaves in the log,
 * the phase, the buttons and the requests. PollingWindow signs in, makes the poll state and mounts
 * the view; the tests then click in the mounted frame or call the poll actions directly. Answers
 * come back as UI tasks, so a test has to drain them, for instance through `wait_for_log`, before
 * it looks at their results. The window shows a changed state once another frame has run.
 */
#include "orvel_nuv/pages/polling/polling_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/polling/poll_actions.h"
#include "orvel_nuv/pages/polling/polling_window.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/navigation/stepper.h"

namespace orvel_nuv::pages::polling {

using qelt2::signal::Signal;
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

// The polling window of the first device of the loopback server, open and signed in.
struct PollingWindow {
  // A step delay of 0ms lets a poll run straight to its end; the tests that must act while one is
  // running pass 300ms. The clock is passed on by pointer, so a test's own clock is declared
  // before the window and outlives it.
  explicit PollingWindow(std::chrono::milliseconds step_delay = 0ms,
                         qelt2::async_runtime::Clock* clock = &qelt2::async_runtime::runtime_clock())
      : server(options(step_delay)) {
    qelt2::async_runtime::record_ui_thread();
    server.sign_in();
    const auto devices = api::get_devices(server.client);
    EXPECT_TRUE(devices && !devices->empty());
    // EXPECT lets the constructor go on after a failure, so the list is tested again before
    // `front()`; without a device the id keeps its default.
    if (devices && !devices->empty()) device_id = devices->front().id;
    // Signals are handed over by value yet stay shared: a poll started through this state raises
    // the window's own `version`, which a test reads back.
    PollStateInputs shown = inputs(open);
    shown.clock = clock;
    state = make_poll_state(std::move(shown));
    frame.h.mount(polling_view({.state = state,
                                .device_name = "Теплосчётчик",
                                .target = {.host_text = "", .port_text = "502", .modbus_text = "", .device_type_text = ""}}));
    frame.h.frame();
  }

  PollStateInputs inputs(Signal<bool> shown) const {
    return {.device_id = device_id,
            .api = server.client,
            .language = frame.app.language,
            .settings = frame.app.settings,
            .notice = frame.app.notice,
            .open = shown,
            .data_version = version};
  }

  static tests::fake_server::Options options(std::chrono::milliseconds step_delay) {
    tests::fake_server::Options o;
    o.poll_step_delay = step_delay;
    return o;
  }

  // Aims at the middle of the element as the last frame laid it out, so a frame must have run
  // since the button appeared. The closing frame builds what the click changed.
  void click(std::string_view button_class) {
    const auto b = frame.bounds_of(button_class);
    frame.h.move_to(b.x + b.width / 2, b.y + b.height / 2);
    frame.h.press(b.x + b.width / 2, b.y + b.height / 2);
    frame.h.release(b.x + b.width / 2, b.y + b.height / 2);
    frame.h.frame();
  }
  std::vector<std::string> log() const {
    std::vector<std::string> lines;
    for (const auto& line : state->log.get_untracked()) lines.push_back(*line);
    return lines;
  }
  std::size_t lines_with(std::string_view text) const {
    const auto lines = log();
    return static_cast<std::size_t>(std::ranges::count_if(lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
  // A new line with the text, wherever the running poll's own lines put it.
  bool wait_for_log(std::string_view text) {
    // The count is taken first, so a line already in the log does not satisfy the wait: with one
    // such line present it ends at the second. Call it before draining the tasks that write the
    // line.
    const std::size_t before = lines_with(text);
    return api::testing::drain_until([&] {
      frame.h.frame();
      return lines_with(text) > before;
    });
  }
  std::size_t requests(std::string_view method) const {
    std::size_t n = 0;
    for (const auto& r : server.server.requests()) n += r.method == method && r.path.ends_with("/poll");
    return n;
  }
  std::optional<context::Notice> notice() const { return frame.app.notice.get_untracked(); }

  api::testing::ServerFixture server;
  components::testing::FrameHarness frame;
  Signal<bool> open{true};
  Signal<std::uint32_t> version{0};
  json::Uuid device_id;
  SharedPollState state;
};

// Strips the "[hh:mm:ss] " stamp.
std::string unstamped(const std::string& line) { return line.starts_with("[") ? line.substr(11) : line; }

// The two tabs are one line in every language; the longer Kazakh labels run a little past the
// card's edge, the second tab's middle, where a click lands, still inside it.
TEST(PollingPanel, ThePeriodModeTabsAreOneLineInsideTheirCardInEveryLanguage) {
  PollingWindow w;
  for (const i18n::Language lang : {i18n::Language::Ru, i18n::Language::En, i18n::Language::Kz}) {
    w.frame.app.language.set(lang);
    w.frame.h.frame();
    const auto card = w.frame.h.tree.element(w.frame.with_class("poll-section", 2).value())->bounds();
    const auto active = w.frame.bounds_of("poll-tab-active");
    const auto other = w.frame.bounds_of("poll-tab");
    EXPECT_EQ(active.y, other.y) << static_cast<int>(lang);
    EXPECT_EQ(other.x, active.x + active.width) << static_cast<int>(lang);
    EXPECT_GE(active.x, card.x) << static_cast<int>(lang);
    EXPECT_LT(other.x + other.width / 2, card.x + card.width) << static_cast<int>(lang);
  }
}

TEST(PollingPanel, AStartedPollStepsThroughItsPhasesAndEndsWithTheSocketsClose) {
  PollingWindow w;
  EXPECT_TRUE(w.frame.shows_text("—"));
  EXPECT_TRUE(w.frame.shows_text("Ожидание"));
  w.click("poll-start-btn");
  EXPECT_TRUE(w.frame.with_class("poll-stop-btn"));
  ASSERT_TRUE(w.wait_for_log("WS закрыт"));
  std::vector<std::string> lines;
  for (const std::string& line : w.log()) lines.push_back(unstamped(line));
  // ASSERT, as the indexes up to 8 below need all nine entries. Entries 4 and 5 are counted, but
  // their texts are left open.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Запрос: суточные");
  EXPECT_TRUE(lines[1].starts_with("Сессия: ")) << lines[1];
  EXPECT_EQ(lines[2], "Подключение к прибору");
  EXPECT_EQ(lines[3], "Идентификация (48мс)");
  EXPECT_EQ(lines[6], "Пропущено 2 дубликатов");
  EXPECT_EQ(lines[7], "Готово: 24 показаний, 1310мс");
  EXPECT_EQ(lines[8], "WS закрыт (получено 10 сообщений)");
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Done);
  EXPECT_EQ(w.version.get_untracked(), 3u);
  EXPECT_TRUE(w.frame.with_class("poll-start-btn"));
  EXPECT_TRUE(w.frame.with_class("poll-status-done"));

  const auto post = w.server.server.wait_for_request([](const auto& r) { return r.method == "POST" && r.path.ends_with("/poll"); });
  ASSERT_TRUE(post);
  EXPECT_TRUE(post->body.starts_with(R"({"data_types":["daily"],"hex_data":false,"from":")")) << post->body;
  EXPECT_TRUE(post->body.ends_with(R"(","from_index":null,"max_records":null})")) << post->body;

  w.click("text");  // clear log
  EXPECT_TRUE(w.log().empty());
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Idle);
}

// Sets the phase by hand, without a poll, so that states a real run passes quickly can be looked
// at one by one.
TEST(PollingPanel, EachPhaseShowsItsStatusItsStepAndStartOrStop) {
  PollingWindow w;
  struct Case {
    PollPhase phase;
    const char* status_class;
    const char* status_text;
    // Index of the step expected to be current, counted from 0; Done and Error share step 4.
    std::size_t step;
    const char* button;
  };
  const Case cases[] = {
      {PollPhase::Idle, "poll-status-idle", "Ожидание", 0, "poll-start-btn"},
      {PollPhase::Connecting, "poll-status-active", "Подключение...", 1, "poll-stop-btn"},
      {PollPhase::Identifying, "poll-status-active", "Идентификация...", 2, "poll-stop-btn"},
      {PollPhase::ReadingData, "poll-status-active", "Чтение данных...", 3, "poll-stop-btn"},
      {PollPhase::Done, "poll-status-done", "Готово", 4, "poll-start-btn"},
      {PollPhase::Error, "poll-status-error", "Ошибка", 4, "poll-start-btn"},
  };
  for (const Case& c : cases) {
    w.state->phase.set(c.phase);
    w.frame.h.frame();
    const int phase = static_cast<int>(c.phase);
    EXPECT_TRUE(w.frame.with_class(c.status_class)) << phase;
    EXPECT_TRUE(w.frame.shows_text(c.status_text)) << phase;
    EXPECT_TRUE(w.frame.with_class(c.button)) << phase;
    const auto& stepper = w.frame.h.element<qelt2::widgets::navigation::StepperElement>("Stepper");
    EXPECT_EQ(stepper.state_of(c.step), qelt2::widgets::navigation::StepState::Current) << phase;
  }
}

TEST(PollingPanel, StopEndsTheStreamOnceTheServerHasStoppedThePoll) {
  PollingWindow w(300ms);
  w.click("poll-start-btn");
  // Waits for a phase in the middle of the poll; the 300ms delay leaves time to click Stop before
  // the next steps.
  ASSERT_TRUE(api::testing::drain_until([&] { return w.state->phase.get_untracked() == PollPhase::Identifying; }));
  // Draining alone runs no frame here, so one is run to bring the window up to the phase before
  // the click.
  w.frame.h.frame();
  w.click("poll-stop-btn");
  ASSERT_TRUE(w.wait_for_log("Опрос остановлен пользователем"));
  EXPECT_EQ(w.requests("DELETE"), 1u);
  // Kept to compare with the log after the late message, which carries the same session id and so
  // cannot be dismissed as another session's.
  const std::vector<std::string> at_stop = w.log();
  EXPECT_TRUE(w.server.server.wait_for_sockets(0));
  // An end of this very session that still arrives changes nothing.
  const std::string session = unstamped(at_stop.at(1)).substr(std::string_view("Сессия: ").size());
  w.server.server.push_message("poll_progress", R"({"device_id":")" + w.device_id.to_string() + R"(","session_id":")" +
                                                    session + R"(","event":{"kind":"finished","payload":)"
                                                    R"({"readings_count":1,"total_duration_ms":1}}})");
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(w.log(), at_stop);
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Idle);
  EXPECT_TRUE(w.frame.with_class("poll-start-btn"));
}

// Start takes the place of Stop when a poll ends: a click that comes just then starts nothing.
TEST(PollingPanel, StartTakesNoClickForAMomentAfterAPollEnds) {
  // Stands still until advanced, so the hold after the end cannot run out however slow the test
  // is.
  qelt2::async_runtime::ManualClock clock;
  PollingWindow w(0ms, &clock);
  w.click("poll-start-btn");
  ASSERT_TRUE(w.wait_for_log("WS закрыт"));
  ASSERT_TRUE(w.frame.with_class("poll-start-btn"));
  w.click("poll-start-btn");
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Done);
  // Advancing by exactly START_HOLD is enough, so the end of the hold itself accepts clicks again.
  clock.advance(START_HOLD);
  w.click("poll-start-btn");
  // Connecting is seen right after the click, while the POST goes out later and has to be waited
  // for; the 2 counts the first poll's request as well.
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Connecting);
  EXPECT_TRUE(api::testing::drain_until([&] { return w.requests("POST") == 2; }));
}

TEST(PollingPanel, RefusalsAreShownAndChangeNothingElse) {
  PollingWindow w(300ms);
  // An impossible period is never sent.
  w.state->to_date.set(PickerDate{2025, 2, 30});
  // 30 February is refused before anything is logged or sent, so the log is still empty and the
  // phase Idle.
  start_poll(w.state);
  EXPECT_EQ(w.notice()->text_key, "poll.bad_period");
  EXPECT_TRUE(w.log().empty());
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Idle);
  // No kind: nothing at all.
  w.state->to_date.set(PickerDate{2025, 3, 2});
  // Kind 2 is the one switched on by default, so turning it off leaves none.
  set_kind(*w.state, 2, false);
  // Dismissed so that a notice seen below could come only from the second start.
  context::dismiss_notice(w.frame.app.notice);
  start_poll(w.state);
  EXPECT_FALSE(w.notice());
  EXPECT_EQ(w.requests("POST"), 0u);

  set_kind(*w.state, 0, true);
  start_poll(w.state);
  // The second call meets a running poll: it raises the notice and adds no request line, which
  // keeps the log at one entry.
  start_poll(w.state);
  EXPECT_EQ(w.notice()->text_key, "poll.already_running");
  EXPECT_EQ(w.log().size(), 1u);
  ASSERT_TRUE(api::testing::drain_until([&] { return w.requests("POST") == 1; }));

  // The scripted answer serves one DELETE, so this stop fails, the poll keeps running and the next
  // DELETE can be scripted separately.
  w.server.server.script("DELETE", "/api/devices/{id}/poll", Fault::reply(500, "занят").once());
  stop_poll(w.state);
  ASSERT_TRUE(w.wait_for_log("Опрос не остановлен: Server 500: занят"));
  EXPECT_EQ(w.notice()->text_key, "poll.stop_failed");
  EXPECT_TRUE(is_running(w.state->phase.get_untracked()));
  // An answer that stopped nothing is no stop either; its texts are in the language in use.
  w.frame.app.language.set(i18n::Language::En);
  w.server.server.script("DELETE", "/api/devices/{id}/poll", Fault::reply(200, R"({"stopped":false})").once());
  stop_poll(w.state);
  ASSERT_TRUE(w.wait_for_log("The poll was not stopped: the server is not polling this device"));
  EXPECT_EQ(w.notice()->detail, "the server is not polling this device");
  EXPECT_TRUE(is_running(w.state->phase.get_untracked()));
  // The poll goes on to its end.
  ASSERT_TRUE(w.wait_for_log("WS закрыт"));
  EXPECT_EQ(w.state->phase.get_untracked(), PollPhase::Done);
}

TEST(PollingPanel, TheHexSwitchIsSavedForTheNextWindowAndShowsTheExchange) {
  PollingWindow w;
  set_show_hex(*w.state, true);
  EXPECT_TRUE(w.frame.app.settings->snapshot().ui_state.poll_show_hex);
  // Made on the same settings with a closed signal of its own, as the state of a window opened
  // later would be; it starts with the saved switch and the other defaults.
  const SharedPollState next = make_poll_state(w.inputs(Signal<bool>(false)));
  EXPECT_TRUE(next->show_hex.get_untracked());
  EXPECT_EQ(next->kinds[2].get_untracked(), true);
  EXPECT_EQ(next->from_time.get_untracked(), (PickerTime{0, 0}));

  w.click("poll-start-btn");
  ASSERT_TRUE(w.wait_for_log("WS закрыт"));
  const auto lines = w.log();
  // Exchange lines carry no time stamp, so the whole line is compared; the answer must stand
  // directly after the request.
  const auto tx = std::find(lines.begin(), lines.end(), "  TX: 01 11");
  ASSERT_NE(tx, lines.end());
  EXPECT_EQ(*(tx + 1), "  RX: 01 11 05 4B 41 52 41 54");
  const auto post = w.server.server.wait_for_request([](const auto& r) { return r.method == "POST" && r.path.ends_with("/poll"); });
  ASSERT_TRUE(post);
  EXPECT_NE(post->body.find(R"("hex_data":true)"), std::string::npos) << post->body;
}

}  // namespace
}  // namespace orvel_nuv::pages::polling
