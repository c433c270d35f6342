/*
 * Drives the whole schedules page against a loopback server: `PageFixture` signs in, loads the
 * data, mounts the page and offers pointer helpers, and the tests compare the rule list, the drawn
 * elements and the recorded requests. Changes are expected in the list at once, before the server
 * answers; a refusal reaches the page later, which is why the tests wait through `settle`. Faults
 * are scripted before the action that sends the request. Two tests at the start need no page and
 * check the status strip's figures directly.
 */
#include "orvel_nuv/pages/schedules/schedules_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/schedules/chart_parts.h"
#include "orvel_nuv/pages/schedules/status_strip.h"
#include "qelt2/async_runtime/manual_wall_clock.h"
#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/overlay/dialog.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/scroll/drop_area.h"
#include "tests/fake_server/fault_script.h"

namespace orvel_nuv::pages::schedules {
namespace {

using namespace std::chrono;
using tests::fake_server::Fault;
using Element = qelt2::widget::Element;

// Monday, 14 December 2026, 10:00 local time (UTC+5).
const system_clock::time_point NOW = sys_days{year{2026} / December / 14} + hours{5};

// The page over a signed-in client of the loopback server, with its rules, devices and global
// rules loaded, on a held clock.
struct PageFixture {
  qelt2::async_runtime::ManualWallClock clock{NOW};
  qelt2::async_runtime::FixedTimeZone zone{hours{5}};
  api::testing::ServerFixture server;
  components::testing::FrameHarness f;

  // The clock and the zone are set before the page is built, because the day chart shows the
  // current date and time. The rules, devices and settings are loaded first as well, so the first
  // frame already has them.
  PageFixture() {
    qelt2::async_runtime::record_ui_thread();
    qelt2::async_runtime::set_wall_clock(&clock);
    qelt2::async_runtime::set_time_zone(&zone);
    server.sign_in();
    // The page uses the harness's own client, so it is given the address and token of the client
    // that signed in.
    f.auth.api.set_base_url(server.server.base_url());
    f.auth.api.set_token(server.client.token());
    auto rules = api::get_schedules(server.client);
    auto devices = api::get_devices(server.client);
    auto config = api::get_scheduler_config(server.client);
    EXPECT_TRUE(rules && devices && config);
    // A failed `EXPECT_TRUE` does not stop the constructor, so each result is checked again before
    // it is dereferenced.
    if (rules) f.app.schedules.set(std::move(*rules));
    if (devices) f.app.devices.set(models::share_list(std::move(*devices)));
    if (config) {
      f.app.scheduler_config.set(std::move(*config));
      f.app.scheduler_config_loaded.set(true);
    }
    root = schedules_page();
    f.h.mount(*root);
    f.h.frame();
  }
  // The global clock and zone point into this fixture, so they are reset before its members are
  // destroyed.
  ~PageFixture() {
    qelt2::async_runtime::set_wall_clock(nullptr);
    qelt2::async_runtime::set_time_zone(nullptr);
  }

  std::vector<models::PollSchedule> rules() const { return f.app.schedules.get_untracked(); }
  // A missing element makes `value()` throw, which fails the test at the lookup instead of
  // clicking at a wrong place.
  Element::Rect rect(std::string_view type, std::size_t nth = 0) {
    return f.h.tree.element(f.h.find(type, nth).value())->bounds();
  }
  Element::Rect class_rect(std::string_view name, std::size_t nth = 0) {
    return f.h.tree.element(f.with_class(name, nth).value())->bounds();
  }
  // Presses the centre of the rectangle and then draws a frame, so the next lookup sees the
  // elements that the click changed.
  void click(const Element::Rect& b) {
    const float x = b.x + b.width / 2;
    const float y = b.y + b.height / 2;
    f.h.move_to(x, y);
    f.h.press(x, y);
    f.h.release(x, y);
    f.h.frame();
  }
  // Segment `segment` of the n-th segmented button.
  void choose_segment(std::size_t nth, std::size_t segment) {
    auto& button = f.h.element<qelt2::widgets::input::SegmentedButtonElement>("SegmentedButton", nth);
    const auto b = button.bounds();
    const auto& widths = button.segment_widths();
    float x = b.x;
    // Segments differ in width, so the left edge is the sum of the widths before it: segment 1
    // starts at the button's left edge plus the width of segment 0.
    for (std::size_t i = 0; i < segment; ++i) x += widths.at(i);
    click({x, b.y, widths.at(segment), b.height});
  }
  void click_dialog_button(std::size_t index) {
    // Draws first, so a dialog opened by the click before has its buttons laid out.
    f.h.frame();
    auto& dialog = f.h.element<qelt2::widgets::overlay::DialogElement>("Dialog");
    click(dialog.geometry().buttons.at(index));
  }
  // The rule's bar dragged onto the day view's cell of the hour.
  void drop(const models::PollSchedule& rule, std::size_t hour) {
    // The day view has one drop area for each hour, in order, so the n-th is hour n.
    const auto cell = rect(qelt2::widgets::scroll::DropAreaElement::TYPE_NAME, hour);
    ASSERT_GT(cell.height, 0);
    // The payload is the rule's id as text, which `move_rule_to_hour` parses and looks up.
    const qelt2::widget::DragData data{"gantt-bar", rule.id.to_string(), 0, rule.name};
    const qelt2::Point at{cell.x + cell.width / 2, cell.y + cell.height / 2};
    f.h.tree.send_to_drop_targets({qelt2::widget::InputEvent::DragMove{at, data}});
    f.h.tree.send_to_drop_targets({qelt2::widget::InputEvent::Drop{at, data}});
    f.h.frame();
  }
  // The rule window's save button, the last primary button.
  void click_save() {
    // Counts up until no further primary button is found. The toolbar's add button is primary too
    // and comes first, so index 0 would be the wrong one while the window is open.
    std::size_t last = 0;
    while (f.with_class("primary", last + 1)) ++last;
    click(class_rect("primary", last));
  }
  std::optional<tests::fake_server::RecordedRequest> wait_for(std::string_view method, std::string_view path) {
    return server.server.wait_for_request(
        [&](const auto& r) { return r.method == method && r.path == path; }, seconds(20));
  }
  template <class Done>
  bool settle(Done done) {
    // Draws a frame at each check, so a change made by a server answer is also laid out by the
    // time the condition holds.
    return api::testing::drain_until([&] {
      f.h.frame();
      return done();
    });
  }
  // Declared last and therefore destroyed first, while the harness and the server it was used with
  // still exist.
  std::unique_ptr<qelt2::widget::Widget> root;
};

// The page beside the 72 px sidebar, under the header and above the status bar, in a
// 1024 × 600 and a 1280 × 800 window.
constexpr float FRAME_ROWS = 56 + 36;
// The width is 1024 − 72 = 952 px and the height 600 − 92 = 508 px; the large page comes to 1208 ×
// 708 px in the same way.
constexpr qelt2::Size SMALLEST_PAGE{952, 600 - FRAME_ROWS};
constexpr qelt2::Size LARGE_PAGE{1208, 800 - FRAME_ROWS};

std::string path_of(const json::Uuid& id) { return "/api/schedules/" + id.to_string(); }

TEST(SchedulesStrip, CountsOnlyEnabledRulesAndEachOfTheirDevices) {
  models::PollSchedule on;
  on.enabled = true;
  on.device_ids = {json::Uuid{}, json::Uuid{}};
  models::PollSchedule off = on;
  off.enabled = false;
  models::SchedulerConfig limited;
  limited.max_concurrent_connections = 7;
  limited.daily_traffic_limit_mb = 0;
  struct Case {
    std::vector<models::PollSchedule> rules;
    models::SchedulerConfig config;
    PlanFigures figures;
  };
  // Two enabled rules with two devices each give 2 rules and 4 devices, and the disabled one adds
  // nothing. The same device listed twice counts twice. A traffic limit of 0 is a limit and shows
  // as "0 МБ"; only a missing one shows as unlimited.
  const Case cases[] = {
      {{}, {}, {0, 0, "5", "Unlimited"}},
      {{off}, {}, {0, 0, "5", "Unlimited"}},
      {{on, on, off}, limited, {2, 4, "7", "0 МБ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(plan_figures(c.rules, c.config, i18n::Language::En), c.figures);
}

TEST(StatusStrip, FiguresTakeTheTextColourOfTheTheme) {
  const PlanFigures figures{2, 4, "7", "0 МБ"};
  for (const auto& [dark, colour] : {std::pair{true, "#F2F3F5"}, std::pair{false, "#1F2937"}}) {
    const auto strip = status_strip(figures, i18n::Language::En, dark);
    std::size_t bold = 0;
    for (const auto& span : strip.spans) {
      if (!span.bold) continue;
      ++bold;
      EXPECT_EQ(span.color, qelt2::Color::from_hex(colour)) << span.text << " dark=" << dark;
    }
    // One bold span for each of the four figures. Without this count the loop would also pass on a
    // strip with no bold text at all.
    EXPECT_EQ(bold, 4u);
  }
}

TEST(SchedulesPage, TheSwitchesChangeTheBodyAndTheToolbar) {
  PageFixture x;
  EXPECT_TRUE(x.f.shows_text("14 декабря"));
  EXPECT_TRUE(x.f.with_class("gantt-now-marker"));
  // The second segmented button is the view switch; the first is the tab switch.
  EXPECT_TRUE(x.f.h.find("SegmentedButton", 1));
  // Week view.
  x.choose_segment(1, 1);
  EXPECT_TRUE(x.f.with_class("gantt-week-cell-time"));
  EXPECT_FALSE(x.f.with_class("gantt-now-marker"));
  // Global rules: no view switch, no add button.
  x.choose_segment(0, 1);
  EXPECT_TRUE(x.f.with_class("global-rule-card"));
  EXPECT_FALSE(x.f.h.find("SegmentedButton", 1));
  // Back on the schedule tab the week view chosen before is shown.
  x.choose_segment(0, 0);
  EXPECT_TRUE(x.f.with_class("gantt-week-cell-time"));
}

// The global rules at the page's size beside the sidebar, under the header and above the status
// bar: the form scrolls above the status strip, Save taken by the pointer or reached by Tab and
// then shown.
TEST(SchedulesPage, TheGlobalRulesAreSavedByPointerAndByKeyboardInTheSmallestAndALargeWindow) {
  struct Case {
    qelt2::Size page;
    bool keyboard;
  };
  const Case cases[] = {{SMALLEST_PAGE, false}, {SMALLEST_PAGE, true}, {LARGE_PAGE, false}, {LARGE_PAGE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.page.height << (c.keyboard ? " keyboard" : " pointer"));
    PageFixture x;
    x.f.h.viewport = c.page;
    x.f.h.frame();
    x.choose_segment(0, 1);
    // On this tab the toolbar has no add button, so the first primary button is the form's Save.
    const auto save_id = x.f.with_class("primary").value();
    // Where Save shows: its place in the form less how far the form is scrolled.
    const auto save = [&] {
      Element::Rect b = x.f.h.tree.element(save_id)->bounds();
      b.y -= x.f.h.tree.ancestor_scroll_offset(save_id).y;
      return b;
    };
    const Element::Rect strip = x.rect("RichText");
    const Element::Rect view = x.rect("ScrollView");
    // The form's scroll area has to end above the status strip, or the strip would cover part of
    // the form.
    EXPECT_LE(view.y + view.height, strip.y);
    if (c.keyboard) {
      // Stops after 40 steps, so a form in which Tab never reaches Save fails the next check
      // instead of looping for ever.
      std::vector<qelt2::NodeId> reached;
      while (reached.size() < 40 && (reached.empty() || reached.back() != save_id)) reached.push_back(x.f.h.tab().value());
      ASSERT_EQ(reached.back(), save_id);
      // Save asked the form to show it when the focus reached it.
      x.f.h.frame();
      EXPECT_GE(save().y, view.y);
      EXPECT_LE(save().y + save().height, view.y + view.height);
      // Both time pickers must have had the focus on the way to Save, so the keyboard can reach
      // them too.
      for (std::size_t nth = 0; nth < 2; ++nth) {
        const auto picker = x.f.h.find("TimePicker", nth).value();
        EXPECT_NE(std::find(reached.begin(), reached.end(), picker), reached.end()) << nth;
      }
      x.f.h.key(qelt2::widget::KeyCode::Enter);
      x.f.h.frame();
    } else {
      // Turns the wheel until Save's lower edge is inside the view, at most 40 times. In the large
      // window it may be visible from the start, and then nothing scrolls.
      for (int turn = 0; turn < 40 && save().y + save().height > view.y + view.height; ++turn) {
        x.f.h.send({qelt2::widget::InputEvent::MouseWheel{-3, 0, {view.x + 40, view.y + 40}}});
        // Moves the scroll animation forward, so the next position is read after the wheel has
        // taken effect.
        x.f.h.tree.tick_animations(milliseconds(500));
        x.f.h.frame();
      }
      EXPECT_LE(save().y + save().height, view.y + view.height);
      // The position is worked out again after scrolling, because Save has moved on the screen
      // since it was found.
      x.click(save());
    }
    EXPECT_TRUE(x.wait_for("PUT", "/api/scheduler/config"));
  }
}

TEST(SchedulesPage, ADropMovesTheRuleToTheHourAndARefusalPutsItBack) {
  PageFixture x;
  const models::PollSchedule first = x.rules().front();
  const auto drop_on = [&](std::size_t hour) { x.drop(first, hour); };
  drop_on(12);
  // Checked right after the drop and before waiting for the request: the list changes without
  // waiting for the server.
  EXPECT_EQ(x.rules().front().time_of_day, "12:00");
  const auto put = x.wait_for("PUT", path_of(first.id));
  ASSERT_TRUE(put);
  EXPECT_NE(put->body.find(R"("time_of_day":"12:00")"), std::string::npos);

  // Set after the first save has arrived, so the single refusal meets the second drop.
  x.server.server.script("PUT", path_of(first.id), Fault::reply(403, "нет права").once());
  drop_on(7);
  EXPECT_EQ(x.rules().front().time_of_day, "07:00");
  ASSERT_TRUE(x.settle([&] { return x.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "schedules.move_refused");
  // The rule returns to 12:00, the hour of the accepted drop, and not to the time it had when the
  // page was loaded.
  EXPECT_EQ(x.rules().front().time_of_day, "12:00");

  // A payload that names no rule changes nothing.
  const auto before = x.rules();
  const auto cell = x.rect(qelt2::widgets::scroll::DropAreaElement::TYPE_NAME, 3);
  const qelt2::Point at{cell.x + 2, cell.y + 2};
  // The payload does not parse as an id, so `move_rule_to_hour` returns before it touches the
  // list.
  x.f.h.tree.send_to_drop_targets({qelt2::widget::InputEvent::Drop{at, {"gantt-bar", "not-an-id", 0, std::nullopt}}});
  EXPECT_EQ(x.rules(), before);
}

TEST(SchedulesPage, ANewRuleIsPostedAndTheNextAddStartsFromAnEmptyForm) {
  PageFixture x;
  const std::size_t listed = x.rules().size();
  x.click(x.class_rect("primary"));  // the toolbar's add button
  const auto field = x.f.h.find("TextField").value();
  // The field is focused directly instead of by a click, so it also has to be sent the event that
  // a click would have caused.
  x.f.h.tree.input().focused = field;
  x.f.h.tree.deliver_event(field, {qelt2::widget::InputEvent::FocusGained{}});
  for (const char c : std::string_view("Night")) {
    x.f.h.send({qelt2::widget::InputEvent::CharInput{char32_t(c)}});
    x.f.h.frame();
  }
  x.click_save();
  // The new rule is appended at once, before the POST is waited for.
  ASSERT_EQ(x.rules().size(), listed + 1);
  EXPECT_EQ(x.rules().back().name, "Night");
  // The start time was not touched, so the 8:00 that `fill_new_rule` sets is saved.
  EXPECT_EQ(x.rules().back().time_of_day, "08:00");
  const auto post = x.wait_for("POST", "/api/schedules");
  ASSERT_TRUE(post);
  EXPECT_NE(post->body.find(R"("name":"Night")"), std::string::npos);

  x.click(x.class_rect("primary"));
  // Both openings are for a new rule, a case in which `fill_form` by itself keeps what was typed,
  // so this proves that a saved name is not carried over.
  EXPECT_EQ(x.f.h.element<qelt2::widgets::text_edit::TextFieldElement>("TextField").text(), "");
}

// Its device selector has one option per device: built while closed, it was rebuilt unseen at
// each change of the device list.
TEST(SchedulesPage, TheClosedRuleWindowBuildsNoDeviceSelectorWhenTheDevicesChange) {
  PageFixture x;
  // Replaces the device list while the window is closed, the change that must not build the
  // selector.
  x.f.app.devices.set(models::share_list(std::vector<models::Device>(3)));
  x.f.h.frame();
  EXPECT_FALSE(x.f.h.find("Multiselect")) << x.f.h.dump();
  x.click(x.class_rect("primary"));  // the toolbar's add button
  EXPECT_TRUE(x.f.h.find("Multiselect")) << x.f.h.dump();
}

TEST(SchedulesPage, TheRuleWindowKeepsThePositionTheUserDraggedItToAcrossClosing) {
  PageFixture x;
  x.click(x.class_rect("primary"));
  x.f.h.frame();
  // The reference is used after the window was closed and opened again, so the test also relies on
  // the element staying in the tree while hidden.
  const auto& window = x.f.h.element<qelt2::widgets::overlay::FloatingWindowElement>("FloatingWindow");
  const qelt2::Rect centred = window.window_rect();
  // 640 is the middle of a viewport 1280 px wide, the harness's size when a test sets none.
  EXPECT_NEAR(centred.x + centred.width / 2, 640, 1);
  // Grabs the title bar at (80, 18) inside the window and lets go at (20, −22), which moves it by
  // −60 and −40 px. The last two checks expect exactly that offset from the centred position.
  x.f.h.press(centred.x + 80, centred.y + 18);
  x.f.h.move_to(centred.x + 20, centred.y - 22);
  x.f.h.release(centred.x + 20, centred.y - 22);
  x.f.h.frame();
  const qelt2::Rect moved = window.window_rect();
  // The helper clicks the middle of a rectangle, so a 1 × 1 px one aims it at a point 18 px in
  // from the top right corner.
  x.click({moved.x + moved.width - 18, moved.y + 18, 1, 1});  // the close button
  ASSERT_FALSE(window.is_visible());
  x.click(x.class_rect("primary"));
  x.f.h.frame();
  EXPECT_EQ(window.window_rect().x, centred.x - 60);
  EXPECT_EQ(window.window_rect().y, centred.y - 40);
}

TEST(SchedulesPage, TheRuleWindowKeepsItsButtonsInViewInTheSmallestWindow) {
  PageFixture x;
  x.f.h.viewport = {1024, 600};
  x.f.h.frame();
  x.click(x.class_rect("primary"));  // the toolbar's add button
  std::size_t last = 0;
  while (x.f.with_class("primary", last + 1)) ++last;
  // Taken from the last primary button, which is the window's Save and not the toolbar's add
  // button.
  const Element::Rect save = x.class_rect("primary", last);
  EXPECT_GT(save.height, 0);
  EXPECT_LE(save.y + save.height, 600);
  // The window is the 600 px of the main window at most; the form scrolls above the footer.
  const Element::Rect window = x.rect("FloatingWindow");
  EXPECT_LE(window.y + window.height, 600);
  EXPECT_LE(save.y + save.height, window.y + window.height);
  // Save has to start below the scrolled form, so scrolling can never move it out of view.
  EXPECT_GE(save.y, x.rect("ScrollView").y + x.rect("ScrollView").height);
}

TEST(SchedulesPage, ABarTooShortForItsLabelShowsNoneOfItAndItsTooltipHasIt) {
  PageFixture x;
  for (const float width : {952.0f, 1528.0f}) {
    x.f.h.viewport = {width, 600};
    x.f.h.frame();
    // Each bar's full label is the accessible name of its tooltip, whether or not the bar has room
    // to draw it.
    std::vector<std::string> labels;
    for (std::size_t n = 0; const auto id = x.f.h.find("Tooltip", n); ++n)
      labels.push_back(x.f.h.tree.element(*id)->accessibility()->name.value_or(""));
    ASSERT_FALSE(labels.empty());
    const std::string dump = x.f.h.dump();
    std::size_t whole = 0;
    for (const std::string& label : labels) {
      whole += x.f.shows_text(label) ? 1 : 0;
      // Looks for every shortened form of the label followed by an ellipsis; a label has to be
      // drawn whole or not at all.
      for (std::size_t cut = 0; cut < label.size(); ++cut)
        EXPECT_EQ(dump.find("text \"" + label.substr(0, cut) + "…\""), std::string::npos) << label << " at " << width;
    }
    // Where a bar is long enough its label stays.
    EXPECT_GT(whole, 0u) << width;
  }
}

// The right edges of every element with a class of the prefix and the numbers 0 to 5.
std::vector<float> right_edges(PageFixture& x, std::string_view prefix) {
  std::vector<float> edges;
  for (int k = 0; k < 6; ++k)
    for (std::size_t n = 0;; ++n) {
      // Goes through the elements of one class until none is left, then moves on to the next
      // number.
      const auto id = x.f.with_class(std::string(prefix) + std::to_string(k), n);
      if (!id) break;
      const Element::Rect b = x.f.h.tree.element(*id)->bounds();
      edges.push_back(b.x + b.width);
    }
  return edges;
}

TEST(SchedulesPage, TheChartsStopShortOfThePageEdgeInTheSmallestAndALargeWindow) {
  PageFixture x;
  // The page beside the sidebar in a 1024 px and a 1600 px window.
  for (const float width : {952.0f, 1528.0f}) {
    x.f.h.viewport = {width, 600};
    x.f.h.frame();
    // The charts keep `PLOT_RIGHT_INSET` free at the right, so the expected end follows the width:
    // it is reckoned from the page's edge, not from a fixed position.
    const float plot_end = width - PLOT_RIGHT_INSET;
    const std::vector<float> bars = right_edges(x, "gantt-bar-c");
    ASSERT_FALSE(bars.empty());
    // The day's continuous bars reach the end of the chart, and nothing passes it.
    EXPECT_NEAR(*std::max_element(bars.begin(), bars.end()), plot_end, 0.5f) << width;
    // Clipping keeps anything that would be drawn past the chart's end from showing.
    EXPECT_TRUE(x.f.h.element<qelt2::widgets::containers::StackElement>("Stack", 1).clips_children());
    x.choose_segment(1, 1);
    const std::vector<float> cells = right_edges(x, "gantt-week-bg-c");
    ASSERT_FALSE(cells.empty());
    EXPECT_LE(*std::max_element(cells.begin(), cells.end()), plot_end + 0.5f) << width;
    // The upper bound alone would pass with cells far too narrow, so the last one must also come
    // within 8 px of the end.
    EXPECT_GT(*std::max_element(cells.begin(), cells.end()), plot_end - 8) << width;
    // Goes back to the day view, as the next width starts with the day's bars.
    x.choose_segment(1, 0);
  }
}

TEST(SchedulesPage, ARefusedSaveTakesTheEditBackAndSaysSo) {
  PageFixture x;
  const models::PollSchedule first = x.rules().front();
  x.click(x.rect("Draggable"));  // the first rule's bar opens it
  x.server.server.script("PUT", path_of(first.id), Fault::reply(500, "сбой").once());
  x.click_save();
  ASSERT_TRUE(x.settle([&] { return x.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "schedules.save_refused");
  // The whole rule is compared, so the new change stamp that the save wrote must be gone too.
  EXPECT_EQ(x.rules().front(), first);
}

TEST(SchedulesPage, ARefusedSaveLeavesANewerEditOfTheSameRuleInPlace) {
  PageFixture x;
  const models::PollSchedule first = x.rules().front();
  // If the rule started at 12:00 already, the last check could not tell the newer edit from the
  // restored rule.
  ASSERT_NE(first.time_of_day, "12:00");
  x.click(x.rect("Draggable"));
  x.server.server.script("PUT", path_of(first.id), Fault::reply(500, "сбой").once());
  x.click_save();
  // The refusal waits on the UI queue while the rule is moved and saved again.
  ASSERT_TRUE(x.wait_for("PUT", path_of(first.id)));
  // The drop changes the rule after the refused save was sent, so `take_back_put` finds a rule
  // that differs from the one it sent and leaves it alone.
  x.drop(first, 12);
  ASSERT_TRUE(x.settle([&] { return x.f.app.notice.get_untracked().has_value(); }));
  // The user is still told of the refusal, although nothing is taken back.
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "schedules.save_refused");
  EXPECT_EQ(x.rules().front().time_of_day, "12:00");
}

TEST(SchedulesPage, DeletingAsksFirstAndARefusedDeleteBringsTheRuleBack) {
  PageFixture x;
  const auto rules = x.rules();
  x.click(x.rect("Draggable"));
  x.click(x.class_rect("danger"));
  EXPECT_EQ(x.rules(), rules);  // only asked so far
  x.click_dialog_button(0);     // "Cancel"
  // Cancelling closes only the question; the rule window stays open, so its delete button can be
  // pressed again below.
  EXPECT_EQ(x.rules(), rules);

  x.server.server.script("DELETE", path_of(rules[0].id), Fault::reply(403, "нет права").once());
  // Clears any notice left from before, so the one checked below comes from this delete.
  x.f.app.notice.set(std::nullopt);
  x.click(x.class_rect("danger"));
  x.click_dialog_button(1);  // "OK"
  EXPECT_EQ(x.rules().size(), rules.size() - 1);
  // Compares the complete list, so the rule must return to its old place and not at the end.
  ASSERT_TRUE(x.settle([&] { return x.rules() == rules; }));
  EXPECT_EQ(x.f.app.notice.get_untracked()->text_key, "schedules.delete_refused");

  x.click(x.rect("Draggable"));
  x.click(x.class_rect("danger"));
  x.click_dialog_button(1);
  EXPECT_TRUE(x.wait_for("DELETE", path_of(rules[0].id)));
  // Handles answers that have already arrived, so the next check would notice a rule put back by
  // mistake.
  x.settle([&] { return true; });
  EXPECT_EQ(x.rules().size(), rules.size() - 1);
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
