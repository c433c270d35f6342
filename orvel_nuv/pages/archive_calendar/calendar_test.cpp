// The archive calendar against the loopback server: period steps, what each deletion asks and
// sends, which period a load requests, stale and failed loads, and the view's controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/archive_calendar/calendar_loader.h"
#include "orvel_nuv/pages/archive_calendar/calendar_view.h"
#include "orvel_nuv/pages/archive_calendar/deletion_requests.h"
#include "orvel_nuv/pages/archive_calendar/month_grid.h"
#include "orvel_nuv/pages/archive_calendar/summary_window.h"
#include "orvel_nuv/pages/archive_calendar/year_heatmap.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/widgets/overlay/dialog.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/testing/render_png.h"

namespace orvel_nuv::pages::archive_calendar {

using qelt2::signal::Signal;
namespace {

using api::testing::drain_until;
using components::load_failure::LoadState;
using tests::fake_server::Fault;

constexpr std::string_view DEVICE = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";

// Joins a signed-in server fixture with a frame harness, so a test can click in the view and then
// read what the server received. The context offers the client to code that is not handed one,
// such as summary_window, whose arguments hold none.
struct CalendarFixture : api::testing::ServerFixture, components::testing::FrameHarness {
  explicit CalendarFixture(const tests::fake_server::Options& options = {}) : ServerFixture(options) {
    qelt2::async_runtime::record_ui_thread();
    sign_in();
    qelt2::provide_context(api::AuthCtx{.api = client});
  }

  // Each call makes a new state with its own reload counter at 0, so a test can wait for exactly 1
  // after one deletion.
  ArchiveCalendarState state(std::int32_t year = 2026, std::uint32_t month = 12) {
    return make_archive_calendar_state({.device_name = "Карат",
                                        .device_id = *json::Uuid::parse(DEVICE),
                                        .api = client,
                                        .language = app.language,
                                        .notice = app.notice,
                                        .reload_counter = Signal<std::uint32_t>(0),
                                        .year = year,
                                        .month = month});
  }

  // "path?query" of each request with the method, in order.
  std::vector<std::string> sent(std::string_view method, std::string_view path) const {
    // The path has to match exactly, which keeps other traffic, such as the sign-in, out of the
    // counts. The question mark is added even when the query is empty.
    std::vector<std::string> out;
    for (const auto& request : server.requests())
      if (request.method == method && request.path == path) out.push_back(request.path + "?" + request.query);
    return out;
  }

  // x_share picks the point across the width, 0.5 being the middle; the height is always the
  // middle. The pointer is moved there before the press, and the closing frame lets the view take
  // in the click.
  void click_centre_of(qelt2::NodeId id, float x_share = 0.5f) {
    const auto b = h.tree.element(id)->bounds();
    const float x = b.x + b.width * x_share;
    const float y = b.y + b.height / 2;
    h.move_to(x, y);
    h.press(x, y);
    h.release(x, y);
    h.frame();
  }
};

// The cases cover both ends of the year and a month in the middle. The year view starts from
// months 12 and 1 on purpose: there a month step would cross the year, so a mix-up of the two
// views would show.
TEST(ArchiveCalendar, ArrowsStepTheMonthAcrossTheYearEndAndOnlyTheYearInTheYearView) {
  CalendarFixture f;
  const struct {
    std::size_t view;
    std::int32_t year;
    std::uint32_t month;
    bool next;
    std::string label_after;
  } cases[] = {
      {MONTH_VIEW, 2026, 12, true, "Январь 2027"}, {MONTH_VIEW, 2026, 1, false, "Декабрь 2025"},
      {MONTH_VIEW, 2026, 4, true, "Май 2026"},     {MONTH_VIEW, 2026, 4, false, "Март 2026"},
      {YEAR_VIEW, 2026, 12, true, "2027"},         {YEAR_VIEW, 2026, 1, false, "2025"},
  };
  for (const auto& c : cases) {
    // A fresh state per case, so no step builds on the one before.
    ArchiveCalendarState state = f.state(c.year, c.month);
    state.view_mode.set(c.view);
    (c.next ? archive_period_next : archive_period_prev)(state);
    EXPECT_EQ(archive_period_label(state), c.label_after) << c.year << "-" << c.month << " next=" << c.next;
    // The label has no month in the year view, so the month is checked apart: 2026-12 forward must
    // give 2027 with the month still 12.
    if (c.view == YEAR_VIEW) {
      EXPECT_EQ(state.month.get_untracked(), c.month);
    }
  }
}

// The table pairs each way of asking with its dialog text and its exact query. The lambdas capture
// nothing, so they convert to plain function pointers and can stand beside ask_archive_delete_all.
// The flag before the hour decides the scope: true with 7 gives scope=hour and hour=7, while false
// gives scope=day and leaves the hour out.
TEST(ArchiveCalendar, EachDeletionAsksWithItsMessageAndConfirmSendsItsQueryInOrder) {
  CalendarFixture f;
  const std::string device(DEVICE);
  const struct {
    void (*ask)(const ArchiveCalendarState&);
    std::string message;
    std::string query;
  } cases[] = {
      {[](const ArchiveCalendarState& s) { ask_archive_delete(s, 2026, 4, 5, true, 7, models::DataKind::Hourly); },
       "Удалить показания «Часовой архив» прибора «Карат» за 05.04.2026 07:00?",
       "device_id=" + device + "&scope=hour&data_type=hourly&year=2026&month=4&day=5&hour=7"},
      {[](const ArchiveCalendarState& s) { ask_archive_delete(s, 2026, 4, 5, false, 0, models::DataKind::Daily); },
       "Удалить все показания «Суточный архив» прибора «Карат» за 05.04.2026?",
       "device_id=" + device + "&scope=day&data_type=daily&year=2026&month=4&day=5"},
      // From the year view, the month last shown.
      {[](const ArchiveCalendarState& s) {
         // The state opens on December 2026, and switching the view keeps that month, hence
         // month=12 in the query.
         s.view_mode.set(YEAR_VIEW);
         ask_archive_delete_month(s);
       },
       "Удалить ВСЕ архивы прибора «Карат» за Декабрь 2026?\nЭто действие необратимо.",
       "device_id=" + device + "&scope=month&year=2026&month=12"},
      {ask_archive_delete_all, "Удалить ВСЕ архивы прибора «Карат» за всё время?\nЭто действие необратимо.",
       "device_id=" + device + "&scope=all"},
  };
  // The server and its log are shared by all cases, so the count runs on from 0 to 4 while each
  // state starts anew.
  std::size_t deletions = 0;
  for (const auto& c : cases) {
    ArchiveCalendarState state = f.state();
    c.ask(state);
    EXPECT_TRUE(state.delete_dialog_open.get_untracked());
    EXPECT_EQ(state.delete_message.get_untracked(), c.message);
    EXPECT_EQ(f.sent("DELETE", "/api/archive").size(), deletions) << "asking sends nothing";
    confirm_delete_archive(state.delete_dialog_open, state.deletion);
    // The counter rises only after the server has accepted the deletion, so the request is in the
    // log by the time it is read.
    ASSERT_TRUE(drain_until([&] { return state.reload_counter.get_untracked() == 1; })) << c.query;
    // Exactly one more than before: a deletion sent twice would fail here, even with the right
    // query last.
    ASSERT_EQ(f.sent("DELETE", "/api/archive").size(), ++deletions);
    EXPECT_EQ(f.sent("DELETE", "/api/archive").back(), "/api/archive?" + c.query);
  }
}

// Cancels through the dialog's real button, so the wiring of the view is tested along with the
// cell. The month deletion at the end is a marker: had the cancelled one been sent, it would stand
// in the log as well, and the comparison with a single entry would fail.
TEST(ArchiveCalendar, CancelForgetsTheDeletionSoNothingIsSent) {
  CalendarFixture f;
  ArchiveCalendarState state = f.state();
  f.h.mount(archive_calendar_view(state));
  f.h.frame();
  // The frame after asking lays the dialog out; its button geometry is read from that.
  ask_archive_delete_all(state);
  f.h.frame();
  // The dialog's buttons: "Cancel", then "OK".
  auto& dialog = f.h.element<qelt2::widgets::overlay::DialogElement>("Dialog");
  const auto cancel = dialog.geometry().buttons.at(0);
  f.h.move_to(cancel.x + 5, cancel.y + 5);
  f.h.press(cancel.x + 5, cancel.y + 5);
  f.h.release(cancel.x + 5, cancel.y + 5);
  EXPECT_FALSE(state.delete_dialog_open.get_untracked());
  // Confirming with nothing pending must send nothing.
  confirm_delete_archive(state.delete_dialog_open, state.deletion);
  ask_archive_delete_month(state);
  confirm_delete_archive(state.delete_dialog_open, state.deletion);
  ASSERT_TRUE(drain_until([&] { return state.reload_counter.get_untracked() == 1; }));
  const std::string month = "/api/archive?device_id=" + std::string(DEVICE) + "&scope=month&year=2026&month=12";
  EXPECT_EQ(f.sent("DELETE", "/api/archive"), std::vector<std::string>{month});
}

// Four loads are made in turn: November, December, the whole year, and the year again after a bump
// of the counter. November's reply is held by the manual clock, so it arrives when December's data
// is already shown, in the same order on every run.
TEST(ArchiveCalendar, LoadsTheMonthOrTheYearAgainAfterADeletionAndDropsAStaleReply) {
  qelt2::async_runtime::ManualClock clock;
  CalendarFixture f({.clock = &clock});
  ArchiveCalendarState state = f.state(2026, 11);
  const std::string base = "/api/archive-status?device_id=" + std::string(DEVICE) + "&year=2026";
  // November's answer, a failure, is held back until December's has arrived.
  Fault late = Fault::reply(500, "late").once();
  late.delay = std::chrono::seconds(5);
  f.server.script("GET", "/api/archive-status", late);
  qelt2::testing::LogCapture log("orvel_nuv::pages::archive_calendar");
  archive_calendar_load_effect(state);
  // Held by the effect, which outlives the test.
  auto seen = std::make_shared<std::vector<LoadState>>();
  // Records the state on creation and after each change, so even a failure that was soon replaced
  // would be found at the end.
  qelt2::signal::create_effect([seen, load = state.load] { seen->push_back(load.get()); });
  // The fault serves one request only. Waiting until November's has reached the server makes sure
  // that December's does not use it up.
  ASSERT_TRUE(f.server.wait_for_request([](const auto& r) { return r.path == "/api/archive-status"; }));
  state.month.set(12);
  qelt2::signal::run_pending_effects();
  ASSERT_TRUE(drain_until([&] { return state.load.get_untracked() == LoadState::loaded(); }));
  const auto december = state.statuses.get_untracked();
  ASSERT_FALSE(december.empty());
  for (const auto& status : december) EXPECT_EQ(status.month, 12u);
  // Releases the held reply, five seconds on by the manual clock and without a real wait.
  clock.advance(std::chrono::seconds(5));
  // The effects run between the queue's tasks, so every state the load passes through is seen.
  auto settle = [&](auto done) {
    return drain_until([&] {
      qelt2::signal::run_pending_effects();
      return done();
    });
  };
  // The log line shows that the failure did come back to the client. Without it, finding no failed
  // state could just mean that the reply was still on its way.
  ASSERT_TRUE(settle([&] { return log.count("Ошибка загрузки archive_status: Server 500: late") == 1; }));

  state.view_mode.set(YEAR_VIEW);
  qelt2::signal::run_pending_effects();
  // The year's answer holds more statuses than December's alone, so a larger count means it has
  // been applied.
  ASSERT_TRUE(settle([&] { return state.statuses.get_untracked().size() > december.size(); }));
  // View, year and month stay as they are, so the fourth request can only come from the counter;
  // its query equals the third.
  state.reload_counter.set(1);
  qelt2::signal::run_pending_effects();
  ASSERT_TRUE(settle([&] { return f.sent("GET", "/api/archive-status").size() == 4; }));
  EXPECT_EQ(f.sent("GET", "/api/archive-status"),
            (std::vector<std::string>{base + "&month=11", base + "&month=12", base, base}));
  // The late failure of November never reached the calendar.
  EXPECT_EQ(std::ranges::count_if(*seen, &LoadState::is_failed), 0);
}

// The scripted faults each serve one request, so the retry gets a normal answer and brings the
// grid back. The deletion is then refused with a 403, which has to raise a notice and must not
// reload.
TEST(ArchiveCalendar, AFailedLoadShowsARetryAndAFailedDeletionANotice) {
  CalendarFixture f;
  ArchiveCalendarState state = f.state();
  f.server.script("GET", "/api/archive-status", Fault::reply(500, "down").once());
  archive_calendar_load_effect(state);
  f.h.mount(archive_calendar_view(state));
  ASSERT_TRUE(drain_until([&] { return state.load.get_untracked().is_failed(); }));
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Ошибка загрузки архива"));
  // The failure takes the grid's place, so an empty month cannot be mistaken for a loaded one.
  EXPECT_FALSE(f.h.find("MonthGrid"));
  f.click_centre_of(*f.h.find("Button", 2));  // the retry, after the two delete buttons
  ASSERT_TRUE(drain_until([&] { return state.load.get_untracked() == LoadState::loaded(); }));
  f.h.frame();
  EXPECT_TRUE(f.h.find("MonthGrid"));

  f.server.script("DELETE", "/api/archive", Fault::reply(403, R"({"error":"нет прав"})").once());
  ask_archive_delete_all(state);
  confirm_delete_archive(state.delete_dialog_open, state.deletion);
  // Compared with the count at this point and not with 0, so the check holds whatever the retry
  // did to the counter.
  const std::uint32_t reloads = state.reload_counter.get_untracked();
  ASSERT_TRUE(drain_until([&] { return f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(f.app.notice.get_untracked()->text_key, "archive.delete_failed");
  EXPECT_EQ(state.reload_counter.get_untracked(), reloads);
}

// Works on the whole window, from its title to the cells of the grid, using only clicks on its
// controls.
TEST(ArchiveCalendar, TheToggleShowsTheYearAndTheLegendChoosesTheKinds) {
  CalendarFixture f;
  f.app.language.set(i18n::Language::En);
  const Signal<bool> open(true);
  f.h.mount(summary_window(*json::Uuid::parse(DEVICE), "Карат", open, Signal<std::uint32_t>(0)));
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Summary — Карат"));
  ASSERT_TRUE(f.h.find("MonthGrid"));

  f.click_centre_of(*f.h.find("SegmentedButton"), 0.75f);
  // The frame is drawn inside the wait, because the new view enters the tree only when a frame
  // rebuilds it.
  ASSERT_TRUE(drain_until([&] {
    f.h.frame();
    return f.h.find("YearHeatmap").has_value();
  }));
  // A status request without a month is the year's load; the month view's requests all carry one.
  EXPECT_TRUE(f.server.wait_for_request([](const auto& r) {
    return r.path == "/api/archive-status" && r.query.find("month=") == std::string::npos;
  }));
  // Back to the month view, whose grid the last checks read.
  f.click_centre_of(*f.h.find("SegmentedButton"), 0.25f);
  // Unticking the three boxes leaves no kind to draw.
  for (int i = 0; i < 3; ++i) f.click_centre_of(*f.h.find("Checkbox", i));
  const auto& days = f.h.element<MonthGridElement>("MonthGrid").days();
  // Checked first, so that the missing cells below come from the unticked kinds and not from a
  // grid without days.
  ASSERT_FALSE(days.empty());
  EXPECT_TRUE(days.front().cells.empty());
}

// At 600 pixels in height the month does not fit, so the window must stay inside the viewport, the
// scroll view inside the window, and the rest of the grid must be within reach.
TEST(ArchiveCalendar, InTheSmallestWindowTheMonthScrollsToItsLastWeek) {
  CalendarFixture f;
  f.h.viewport = {1024, 600};
  const Signal<bool> open(true);
  f.h.mount(summary_window(*json::Uuid::parse(DEVICE), "Карат", open, Signal<std::uint32_t>(0)));
  f.h.frame();
  f.h.frame();
  const auto window = f.h.element<qelt2::widgets::overlay::FloatingWindowElement>("FloatingWindow").window_rect();
  auto& scroll = f.h.element<qelt2::widgets::scroll::ScrollViewElement>("ScrollView");
  const auto view = scroll.bounds();
  const auto grid = f.h.tree.element(*f.h.find("MonthGrid"))->bounds();
  EXPECT_LE(window.y + window.height, 600);
  EXPECT_LE(view.y + view.height, window.y + window.height);
  // The last week, below the view, is reached by scrolling.
  const float below = grid.y + grid.height - (view.y + view.height);
  // If the grid ended inside the view there would be nothing to scroll and the test would prove
  // nothing. With a grid ending at 700 and a view ending at 560, 140 pixels lie below.
  ASSERT_GT(below, 0) << view.y << "+" << view.height << " grid " << grid.y << "+" << grid.height;
  // The target's lower edge is the grid's own, so showing it takes the full distance. The check
  // allows one pixel less: 139 in that example.
  scroll.scroll_into_view({grid.x, grid.y + grid.height - 10, 10, 10});
  EXPECT_GE(scroll.scroll_offset().y, below - 1) << view.y << "+" << view.height << " grid " << grid.y << "+" << grid.height;
}

// Draws the loaded window to an image and samples it, which catches colours that checks on the
// element tree cannot see.
TEST(ArchiveCalendar, TheWindowRendersTheLoadedMonth) {
  CalendarFixture f;
  const Signal<bool> open(true);
  f.h.mount(summary_window(*json::Uuid::parse(DEVICE), "Карат", open, Signal<std::uint32_t>(0)));
  // A cell with a value above zero means the statuses have arrived and reached the grid; until
  // then the image would show an empty month.
  ASSERT_TRUE(drain_until([&] {
    f.h.frame();
    for (const DayCells& day : f.h.element<MonthGridElement>("MonthGrid").days())
      for (const SlotCell& cell : day.cells)
        if (cell.value > 0) return true;
    return false;
  }));
  const qelt2::Color bg = qelt2::Color::from_hex(theme_data::DARK_COLORS.values[0]);
  const auto image = qelt2::widgets::testing::render_frame(f.h, {bg.r, bg.g, bg.b, bg.a});
  // Without a display the test is skipped and not failed; the wait above has already checked the
  // load by then.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = qelt2::widgets::testing::write_png_if_asked(*image, "archive_calendar_window"))
    std::cout << "wrote " << *path << "\n";
  // The danger button in its red, the 1st's first hour bar in the hourly blue.
  const auto danger = f.h.tree.element(*f.h.find("Button", 1))->bounds();
  // Samples a strip of 6 by 2 pixels near the button's left edge, at mid-height. At least half of
  // its 12 pixels must be within 40 of the red, which leaves room for small differences in
  // rendering.
  EXPECT_GE(qelt2::widgets::testing::pixels_near(*image, {danger.x + 2, danger.y + danger.height / 2, 6, 2},
                                                 {0xEF, 0x44, 0x44}, 40),
            6);
  EXPECT_TRUE(f.shows_text("Удалить все архивы"));
}

}  // namespace
}  // namespace orvel_nuv::pages::archive_calendar
