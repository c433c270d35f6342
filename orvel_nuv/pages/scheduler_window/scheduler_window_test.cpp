/*
 * Drives the real window against a loopback server and checks both what it shows and which
 * requests it sends. Fixture signs in, fills the rules, mounts the window closed and puts its loop
 * on a manual clock, so polling moves only when a test advances the time. A test usually opens the
 * window, clicks or scrolls, and lets settle run posted tasks and frames until a condition holds.
 * Where a request must not happen, sentinel comes before the count, since an absence cannot be
 * waited for.
 */
#include "orvel_nuv/pages/scheduler_window/scheduler_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "tests/fake_server/fault_script.h"

namespace orvel_nuv::pages::scheduler_window {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

// The window over a signed-in client of the loopback server, its loop on a manual clock.
struct Fixture {
  api::testing::ServerFixture server;
  components::testing::FrameHarness f;
  qelt2::async_runtime::ManualClock clock;

  Fixture() {
    // Done before anything is mounted, so that this thread counts as the UI thread when the window
    // is built.
    qelt2::async_runtime::record_ui_thread();
    server.sign_in();
    // The window uses the harness's own client, not the one that signed in, so it needs the
    // server's address and the token copied over.
    f.auth.api.set_base_url(server.server.base_url());
    f.auth.api.set_token(server.client.token());
    auto rules = api::get_schedules(server.client);
    EXPECT_TRUE(rules);
    if (rules) f.app.schedules.set(std::move(*rules));
    // The mounted content keeps `this`, so a Fixture must stay where it was made.
    f.h.mount(qelt2::widgets::containers::Reactive::of(
        [this] { return scheduler_control_toggle(f.app.show_scheduler_panel, clock); }));
    f.h.frame();
  }

  std::size_t count(std::string_view method, std::string_view path) const {
    const auto all = server.server.requests();
    return static_cast<std::size_t>(std::ranges::count_if(
        all, [&](const auto& r) { return r.method == method && r.path == path; }));
  }
  std::size_t statuses() const { return count("GET", "/api/scheduler/status"); }
  // Runs what the tasks posted and frames until `done` holds.
  template <class Done>
  bool settle(Done done) {
    // A frame is drawn before each check, because a changed signal reaches the widgets only
    // through a build.
    return api::testing::drain_until([&] {
      f.h.frame();
      return done();
    });
  }
  // A request of the test's own after what the window spawned so far: the window's requests
  // have reached the server by its answer.
  void sentinel() {
    EXPECT_TRUE(api::get_schedules(server.client));
    qelt2::async_runtime::drain_ui_tasks();
    f.h.frame();
  }
  void open(bool on) {
    f.app.show_scheduler_panel.set(on);
    f.h.frame();
  }
  void click_class(std::string_view name, std::size_t nth = 0) {
    // Clicks the middle of the nth element with this class. `value()` throws when there is none,
    // which fails the test here instead of clicking somewhere else.
    const auto b = f.h.tree.element(f.with_class(name, nth).value())->bounds();
    f.h.press(b.x + b.width / 2, b.y + b.height / 2);
    f.h.release(b.x + b.width / 2, b.y + b.height / 2);
    f.h.frame();
  }
};

TEST(SchedulerWindow, EachOpeningRunsOneStatusLoopAndAClosedWindowAsksNothing) {
  Fixture x;
  x.sentinel();
  EXPECT_EQ(x.statuses(), 0u);
  EXPECT_EQ(x.count("GET", "/api/scheduler/journal"), 0u);
  EXPECT_EQ(x.clock.pending(), 0u);

  x.open(true);
  // The clock has not moved yet, so these status requests come from the panel's builds and the
  // loop's first question, not from the 3 second wait.
  ASSERT_TRUE(x.settle([&] { return !x.f.app.scheduler_journal.get_untracked().empty() && x.statuses() >= 2; }));
  x.sentinel();
  EXPECT_EQ(x.count("GET", "/api/scheduler/journal"), 1u);
  EXPECT_EQ(x.clock.pending(), 1u);
  // Counted after the sentinel, once the requests of the opening have arrived; the single extra
  // one below is then the loop's.
  const std::size_t opened = x.statuses();
  x.clock.advance(3s);
  ASSERT_TRUE(x.settle([&] { return x.statuses() == opened + 1; }));

  // Closed and opened again within the period: the first loop ends, the second goes on alone.
  x.open(false);
  x.open(true);
  // Closing only clears the first loop's flag; its wait stays on the clock. That wait and the new
  // loop's make 2. After 3 seconds the first wakes, sees the flag and ends, while the second asks
  // and waits again, which leaves 1.
  EXPECT_EQ(x.clock.pending(), 2u);
  x.clock.advance(3s);
  EXPECT_EQ(x.clock.pending(), 1u);
  EXPECT_TRUE(x.settle([&] { return x.count("GET", "/api/scheduler/journal") == 2; }));

  x.open(false);
  x.clock.advance(3s);
  // The last loop also ends at its next waking, so nothing is left waiting.
  EXPECT_EQ(x.clock.pending(), 0u);
  x.sentinel();
  const std::size_t closed = x.statuses();
  // A new state builds an open panel again and makes it ask for the status; with the window closed
  // the count must stay as it was.
  x.f.app.scheduler_state.set(models::SchedulerState::Paused);
  x.f.h.frame();
  x.sentinel();
  EXPECT_EQ(x.statuses(), closed);
}

TEST(SchedulerWindow, OnTheSmallestWindowItKeepsInsideTheProgramsWindow) {
  Fixture x;
  // Smaller than the window's wished 1150 by 1020 in both directions, so the window has to shrink
  // to fit. The size is set before opening, in the harness and in the layout state alike.
  x.f.h.viewport = {1024, 600};
  x.f.h.tree.layout_state().viewport_size = x.f.h.viewport;
  x.open(true);
  const auto* element = dynamic_cast<const qelt2::widgets::overlay::FloatingWindowElement*>(
      x.f.h.tree.element(x.f.with_class("scheduler-window").value()));
  // The cast gives null when the class sits on another kind of element, so this also checks that
  // the floating window itself was found.
  ASSERT_NE(element, nullptr);
  const auto window = element->window_rect();
  EXPECT_GE(window.x, 0.0f);
  EXPECT_GE(window.y, 0.0f);
  EXPECT_LE(window.x + window.width, 1024.0f) << window.width;
  EXPECT_LE(window.y + window.height, 600.0f) << window.height;
  EXPECT_GT(window.width, 900.0f) << "it takes the room there is";
  // The rules scroll in their share of the window and leave the journal the rest.
  ASSERT_TRUE(x.f.with_class("scheduler-panel-rules").has_value());
  // At most 0.3 of the height: 180 of 600, with half a pixel allowed for rounding.
  EXPECT_LE(x.f.bounds_of("scheduler-panel-rules").height, 0.3f * 600 + 0.5f);
}

TEST(SchedulerWindow, AControlClickSendsItsActionAndAsksTheStatusAtOnce) {
  Fixture x;
  x.open(true);
  // Set by hand so that the test does not depend on the state the server starts in.
  x.f.app.scheduler_state.set(models::SchedulerState::Running);
  x.f.h.frame();
  ASSERT_TRUE(x.f.with_class("scheduler-btn-pause"));
  EXPECT_TRUE(x.f.with_class("scheduler-panel-header-running"));
  // Taken before the click, so that any later status request shows as a higher count.
  const std::size_t before = x.statuses();
  x.click_class("scheduler-btn-pause");
  ASSERT_TRUE(x.server.server.wait_for_request(
      [](const auto& r) { return r.path == "/api/scheduler/control" && r.body == R"({"action":"pause"})"; }, 20s));
  ASSERT_TRUE(x.settle([&] { return x.statuses() > before; }));
  // The click itself does not change the state signal; Paused can only arrive with a status
  // answer.
  ASSERT_TRUE(x.settle([&] { return x.f.app.scheduler_state.get_untracked() == models::SchedulerState::Paused; }));
  EXPECT_TRUE(x.f.with_class("scheduler-panel-header-paused"));

  // A refusal reaches the user; the greyed-out start button still sends its action.
  x.server.server.script("POST", "/api/scheduler/control", Fault::reply(403, "нет права").once());
  x.click_class("scheduler-btn-stop");
  ASSERT_TRUE(x.settle([&] { return x.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "scheduler.command_refused");
  // A right the user lacks is told in the user's words, not the status line's English.
  EXPECT_EQ(context::notice_reason(*x.f.app.notice.get_untracked(), i18n::Language::Ru), "недостаточно прав");
}

TEST(SchedulerWindow, ARefusedRuleSwitchComesBackOnAndIsShown) {
  Fixture x;
  x.open(true);
  const auto rules = x.f.app.schedules.get_untracked();
  ASSERT_FALSE(rules.empty());
  const auto enabled = [&] {
    return std::ranges::count_if(x.f.app.schedules.get_untracked(), [](const auto& r) { return r.enabled; });
  };
  // The number shown at first is the measure for both steps: one less right after the click, the
  // same again after the refusal.
  const auto shown = enabled();
  ASSERT_GT(shown, 0);
  // Only the next PUT is refused; it is scripted before the click so that the switch's request
  // meets it.
  x.server.server.script("PUT", "/api/schedules/{id}", Fault::reply(403, "нет права").once());
  const auto toggle = x.f.h.find("Toggle").value();
  const auto b = x.f.h.tree.element(toggle)->bounds();
  x.f.h.press(b.x + b.width / 2, b.y + b.height / 2);
  x.f.h.release(b.x + b.width / 2, b.y + b.height / 2);
  x.f.h.frame();
  // Checked after one frame without waiting for the server: the switch takes effect before the
  // answer.
  EXPECT_EQ(enabled(), shown - 1);
  ASSERT_TRUE(x.settle([&] { return x.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(enabled(), shown);
  // The whole list is compared, so the undo must bring back the old rule with its earlier change
  // time and not just its enabled flag.
  EXPECT_EQ(x.f.app.schedules.get_untracked(), rules);
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "scheduler.switch_refused");
}

TEST(SchedulerWindow, ScrollingNearTheTopLoadsOlderPagesUntilTheServerHasNone) {
  Fixture x;
  x.open(true);
  ASSERT_TRUE(x.settle([&] { return x.f.app.scheduler_journal.get_untracked().size() == 50; }));
  const auto wheel = [&](float dy) {
    const auto b = x.f.h.element<qelt2::widgets::list::ListViewElement>("ListView").bounds();
    x.f.h.send({qelt2::widget::InputEvent::MouseWheel{dy, 0, {b.x + 20, b.y + 20}}});
    x.f.h.frame();
  };
  // Requests for older pages are told from that for the newest page by their `before` parameter.
  const auto pages = [&] {
    const auto all = x.server.server.requests();
    return std::ranges::count_if(all, [](const auto& r) { return r.query_value("before").has_value(); });
  };
  // Away from the top, then back near it: one request, none while it is under way.
  wheel(-600);
  wheel(600);
  wheel(-600);
  wheel(600);
  // Two approaches to the top were made above, but the second fell while the first request was
  // under way, so one page comes in.
  ASSERT_TRUE(x.settle([&] { return x.f.app.scheduler_journal.get_untracked().size() > 50; }));
  x.sentinel();
  EXPECT_EQ(pages(), 1);
  const auto journal = x.f.app.scheduler_journal.get_untracked();
  // An entry repeated where two pages meet would show as equal neighbours.
  for (std::size_t i = 1; i < journal.size(); ++i) EXPECT_NE(journal[i], journal[i - 1]);
  // The fixture's 120 entries end with the second older page; an empty third ends the loading.
  wheel(-600);
  wheel(600);
  // The first page gave 50 of the 120 entries; the two older pages bring the other 70.
  ASSERT_TRUE(x.settle([&] { return x.f.app.scheduler_journal.get_untracked().size() == 120; }));
  wheel(-600);
  wheel(600);
  // The third older page adds nothing to the 120 but tells the window that the journal has ended;
  // the scroll after it must leave the count at 3.
  ASSERT_TRUE(x.settle([&] { return pages() == 3; }));
  EXPECT_EQ(x.f.app.scheduler_journal.get_untracked().size(), 120u);
  wheel(-600);
  wheel(600);
  x.sentinel();
  EXPECT_EQ(pages(), 3);
}

TEST(SchedulerWindow, AFailedProtocolLogOffersARetryAndAnEmptyOneSaysSo) {
  Fixture x;
  x.open(true);
  // The log button comes with the journal's entries, so it has to be waited for after the opening.
  ASSERT_TRUE(x.settle([&] { return x.f.with_class("scheduler-log-btn").has_value(); }));
  // Only the first request fails, so the retry gets the server's real answer.
  x.server.server.script("GET", "/api/devices/{id}/protocol-logs", Fault::reply(500, "сбой").once());
  x.click_class("scheduler-log-btn");
  EXPECT_TRUE(x.f.shows_text("Загрузка..."));
  ASSERT_TRUE(x.settle([&] { return x.f.shows_text("Лог протокола не загружен: Server 500: сбой"); }));
  EXPECT_FALSE(x.f.shows_text("Загрузка..."));
  // Index 1 is the second button in the tree, which is the retry while the error is shown.
  const auto retry = x.f.h.find("Button", 1).value();
  const auto b = x.f.h.tree.element(retry)->bounds();
  x.f.h.press(b.x + b.width / 2, b.y + b.height / 2);
  x.f.h.release(b.x + b.width / 2, b.y + b.height / 2);
  // This device has no logs: the view says so instead of loading for ever.
  ASSERT_TRUE(x.settle([&] { return x.f.shows_text("Логов протокола нет"); }));
  const auto all = x.server.server.requests();
  // Exactly two: the failed request and the retry. Neither view asks again by itself.
  EXPECT_EQ(std::ranges::count_if(all, [](const auto& r) { return r.path.ends_with("/protocol-logs"); }), 2);
}

}  // namespace
}  // namespace orvel_nuv::pages::scheduler_window
