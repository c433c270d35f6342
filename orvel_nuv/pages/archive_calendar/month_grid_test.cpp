/*
 * Mounts the month grid in a widget harness, sends it pointer input, and compares the painted
 * dump, the reported clicks and the element's state with exact values. The fixture installs a
 * fixed wall clock and time zone, so that which card counts as today does not depend on the
 * machine. Expected positions share one piece of arithmetic: columns 154 pixels apart, a 28-pixel
 * weekday row, rows 159 apart when a card has 26 bars, and bars 5 apart from 20 below the card's
 * top. Hover tests settle the fades before reading the dump, because colours and the tooltip
 * depend on their progress.
 */
#include "orvel_nuv/pages/archive_calendar/month_grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "orvel_nuv/pages/archive_calendar/testing/calendar_fixtures.h"
#include "qelt2/async_runtime/manual_wall_clock.h"
#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

using namespace std::chrono_literals;
using models::ArchiveStatus;
using models::DataKind;
using qelt2::Color;
using qelt2::widgets::testing::WidgetHarness;
using std::chrono::sys_days;

using testing::DAILY;
using testing::DEFAULT_KINDS;
using testing::HOURLY;
using testing::lines_with;
using testing::MONTHLY;

ArchiveStatus status(DataKind kind, json::DayMap days) { return testing::status(4, kind, std::move(days)); }

// April 2026: the 8th, a Wednesday, holds hour 7 and three daily records; the 8th's card is at
// (308, 187), its hour bar 7 at y 242 and its daily bar at y 327.
const std::vector<ArchiveStatus> kApril{status(DataKind::Hourly, {{8, {7}}}), status(DataKind::Daily, {{8, {0, 1, 2}}})};
// Bar 7 has its track at y 242 to 246 and takes the pointer from 241 to 247, so 244 is well inside
// it.
constexpr qelt2::Point kHour7{400, 244};
constexpr qelt2::Point kDailyBar{400, 329};
// Same height as hour bar 7, but the bars start at x 314: this point hits the 8th's card and no
// bar.
constexpr qelt2::Point kBesideBars{310, 244};

// Cuts the dump from the tooltip's layer to the end. An empty result means that no layer was
// pushed, which the tests read as "no tooltip".
std::string layer_of(const std::string& dump) {
  const std::size_t at = dump.find("layer 1\n");
  return at == std::string::npos ? std::string() : dump.substr(at);
}

// Every test sees the same "today", outside the months shown unless it sets its own.
class MonthGridTest : public ::testing::Test {
 protected:
  MonthGridTest() {
    qelt2::async_runtime::set_wall_clock(&clock_);
    qelt2::async_runtime::set_time_zone(&zone_);
  }
  // The clock and zone are members of the fixture and die right after this body, so the global
  // pointers to them must be cleared here.
  ~MonthGridTest() override {
    qelt2::async_runtime::set_wall_clock(nullptr);
    qelt2::async_runtime::set_time_zone(nullptr);
  }

  // The viewport is wider than the full 1074 pixels, so the grid keeps scale 1 and whole-number
  // positions. Leaving out the measurer makes text widths a fixed count per character, independent
  // of fonts.
  static WidgetHarness harness(std::string_view sheet = "") {
    return WidgetHarness({.sheet = sheet, .viewport = {1100, 1000}, .measurer = false});
  }

  // A second's step takes every fade to its end at once.
  static void settle(WidgetHarness& h) {
    // The tick only moves the fades on; the frame after it paints their end values into the dump.
    h.tree.tick_animations(1s);
    h.frame();
  }

  qelt2::async_runtime::ManualWallClock clock_{sys_days(std::chrono::year(2030) / 1 / 15) + 12h};
  qelt2::async_runtime::FixedTimeZone zone_{0s};
};

// The natural size comes from unbounded constraints. Its width is six column steps and a last
// card: 6 × 154 + 150 = 1074.
TEST_F(MonthGridTest, MonthsTakeFourToSixWeekRowsFromTheirFirstWeekday) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::int32_t year;
    std::uint32_t month;
    std::vector<KindColor> kinds;
    qelt2::Rect first_card;
    float height;
  };
  // The first card's x gives the weekday the month starts on: 308 is column 2 (Wednesday), 924
  // column 6 (Sunday). A row height of 155 is 26 bars × 5 + 25, and the order of the kinds does
  // not change it.
  const Case cases[] = {
      // A Wednesday start and 30 days: five rows of 155-pixel cards, 159 apart.
      {2026, 4, DEFAULT_KINDS, {308, 28, 150, 155}, 28 + 5 * 159},
      // A Sunday start and 31 days: six rows.
      {2026, 3, DEFAULT_KINDS, {924, 28, 150, 155}, 28 + 6 * 159},
      {2015, 3, DEFAULT_KINDS, {924, 28, 150, 155}, 28 + 6 * 159},
      {2000, 10, DEFAULT_KINDS, {924, 28, 150, 155}, 28 + 6 * 159},
      // A Monday start and 28 days: exactly four rows.
      {2027, 2, DEFAULT_KINDS, {0, 28, 150, 155}, 28 + 4 * 159},
      // Without kinds the cards are 40 high, 44 apart.
      {2026, 4, {}, {308, 28, 150, 40}, 28 + 5 * 44},
      // One bar: 5 + 25 is still below the least height.
      {2026, 4, {DAILY}, {308, 28, 150, 40}, 28 + 5 * 44},
      {2026, 4, {DAILY, MONTHLY, HOURLY}, {308, 28, 150, 155}, 28 + 5 * 159},
  };
  for (const Case& c : cases) {
    MonthGridElement grid(MonthGrid({}, c.kinds, c.year, c.month));
    EXPECT_EQ(grid.measure({inf, inf, 0, inf, 0, inf}), (qelt2::Size{1074, c.height})) << c.year << "-" << c.month;
    EXPECT_EQ(grid.layout().card(1), c.first_card) << c.year << "-" << c.month;
  }
  MonthGridElement grid(MonthGrid({}, DEFAULT_KINDS, 2026, 4));
  // Bounds smaller than the natural 1074 × 823 win over it, in height as well as in width.
  EXPECT_EQ(grid.measure({500, 300, 0, 500, 0, 300}), (qelt2::Size{500, 300}));
}

// The 30th of April has index 29 + 2 = 31, so column 3 of row 4: x 3 × 154 = 462, y 28 + 4 × 159 =
// 664. The 31st of March has index 30 + 6 = 36, so column 1 of row 5: x 154, y 823.
TEST_F(MonthGridTest, TheLastDayOfAFiveAndASixRowMonthSitsInTheLastRow) {
  const struct {
    std::uint32_t month;
    std::uint32_t last_day;
    std::string card;
  } cases[] = {
      {4, 30, "rect 462,664 150x155 #27272700 r=8 border=#e5e7eb4d/1"},
      {3, 31, "rect 154,823 150x155 #27272700 r=8 border=#e5e7eb4d/1"},
  };
  for (const auto& c : cases) {
    WidgetHarness h = harness();
    h.mount(MonthGrid({}, DEFAULT_KINDS, 2026, c.month));
    h.frame();
    const std::string dump = h.dump();
    const std::string number = "text \"" + std::to_string(c.last_day) + "\"";
    ASSERT_EQ(lines_with(dump, number).size(), 1u) << c.month;
    EXPECT_EQ(lines_with(dump, "150x155").back(), c.card) << c.month;
    // Weekday cells are 150x28 and do not match, so the count is one card for each day, with none
    // drawn for the blank cells around the month.
    EXPECT_EQ(lines_with(dump, "150x155").size(), c.last_day) << c.month;
  }
}

// On a window narrower than the full grid the week still fits: columns, cards and bars shrink alike.
TEST_F(MonthGridTest, ANarrowerGridShrinksItsColumnsSoTheWholeWeekFits) {
  // 537 is half of 1074, so the scale is 0.5 and columns are 77 apart. Heights do not scale, and
  // neither does the bars' left inset: the 8th's card is at x 154 and its bars at 160.
  WidgetHarness h({.viewport = {537, 1000}, .measurer = false});
  h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
  h.frame();
  const MonthLayout grid = h.element<MonthGridElement>(MonthGridElement::TYPE_NAME).layout();
  // April 2026 starts on a Wednesday: the 5th is its first Sunday, in the last column.
  EXPECT_EQ(grid.card(5), (qelt2::Rect{462, 28, 75, 155}));
  EXPECT_EQ(grid.weekday_cell(6), (qelt2::Rect{462, 0, 75, MonthLayout::HEADER_HEIGHT}));
  EXPECT_FLOAT_EQ(grid.bar_length(), 69);
  // The 8th holds hour 7: its track and its full bar, both at the narrower length.
  EXPECT_EQ(lines_with(h.dump(), "rect 160,242 69x4").size(), 2u) << h.dump();
}

TEST_F(MonthGridTest, ACardShowsTheWeekdaysItsNumberAndOneBarPerSlot) {
  WidgetHarness h = harness();
  h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_EQ(lines_with(dump, "\"Пн\"").front(), "text \"Пн\" 0,0 150x28 #1f293773 size=12 align=5");
  EXPECT_EQ(lines_with(dump, "\"Вс\"").front(), "text \"Вс\" 924,0 150x28 #1f293773 size=12 align=5");
  EXPECT_EQ(lines_with(dump, "text \"8\"").front(), "text \"8\" 312,189 24x16 #1f2937ff size=11 align=5");
  // 26 tracks on each of the 30 cards, and fills only where records are.
  EXPECT_EQ(lines_with(dump, "x4 #1f29371a r=1").size(), 26u * 30u);
  // Hour 7 is bar 7: 187 + 20 + 7 × 5 = 242. The daily bar follows the 24 hour bars as bar 24: 187
  // + 20 + 24 × 5 = 327. Its three records against one expected still fill no more than the
  // 138-pixel track.
  EXPECT_EQ(lines_with(dump, "138x4 #3b82f6ff").size(), 1u);
  EXPECT_EQ(lines_with(dump, "138x4 #3b82f6ff").front(), "rect 314,242 138x4 #3b82f6ff r=1");
  EXPECT_EQ(lines_with(dump, "#10b981ff").front(), "rect 314,327 138x4 #10b981ff r=1");
  EXPECT_TRUE(lines_with(dump, "#f59e0bff").empty());
}

// The statuses still carry hourly and daily records; a kind that is not in the list of kinds gets
// no bar whatever the server holds.
TEST_F(MonthGridTest, WithoutKindsTheCardsHoldNoBars) {
  WidgetHarness h = harness();
  h.mount(MonthGrid(kApril, {}, 2026, 4));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_EQ(lines_with(dump, "150x40").size(), 30u);
  EXPECT_TRUE(lines_with(dump, "r=1\n").empty());
  EXPECT_TRUE(lines_with(dump, "138x").empty());
}

TEST_F(MonthGridTest, TheBackgroundChoosesTheLightOrTheDarkCards) {
  // Only a light background gives the weekday row the style's own weekday colour.
  const struct {
    const char* sheet;
    std::string card;
    std::string track;
    std::string weekday;
  } cases[] = {
      {"MonthGrid { background: #ffffff; color: #000000; border-color: #808080; --weekday-color: #4b5563; }",
       "rect 308,187 150x155 #fafafaff r=8 border=#80808080/1", "rect 314,207 138x4 #00000026 r=1", "#4b5563ff"},
      {"MonthGrid { background: #ffffff; color: #000000; border-color: #808080; }",
       "rect 308,187 150x155 #fafafaff r=8 border=#80808080/1", "rect 314,207 138x4 #00000026 r=1", "#00000073"},
      {"MonthGrid { background: #202020; color: #000000; border-color: #808080; --weekday-color: #4b5563; }",
       "rect 308,187 150x155 #343434ff r=8 border=#8080804d/1", "rect 314,207 138x4 #0000001a r=1", "#00000073"},
  };
  // With no statuses, the rectangle at 314,207 is the bare track of the 8th's first bar. The "Ср"
  // heading stands at x 308, over the same column.
  for (const auto& c : cases) {
    WidgetHarness h = harness(c.sheet);
    h.mount(MonthGrid({}, DEFAULT_KINDS, 2026, 4));
    h.frame();
    const std::string dump = h.dump();
    EXPECT_EQ(lines_with(dump, "rect 308,187 150x155").front(), c.card) << c.sheet;
    EXPECT_EQ(lines_with(dump, "rect 314,207 ").front(), c.track) << c.sheet;
    EXPECT_EQ(lines_with(dump, "\"Ср\"").front(), "text \"Ср\" 308,0 150x28 " + c.weekday + " size=12 align=5") << c.sheet;
  }
}

// At 23:00 UTC on the 8th the zone decides the day: with no offset it is still the 8th, two hours
// ahead it is 01:00 on the 9th, one column to the right.
TEST_F(MonthGridTest, TodayHasAnAccentBadgeAndALeftEdgeOnlyInItsOwnMonth) {
  clock_.set(sys_days(std::chrono::year(2026) / 4 / 8) + 23h);
  const char* sheet = "MonthGrid { background: #ffffff; color: #000000; border-color: #808080; accent-color: #ff0000; }";
  WidgetHarness h = harness(sheet);
  h.mount(MonthGrid({}, DEFAULT_KINDS, 2026, 4));
  h.frame();
  std::string dump = h.dump();
  EXPECT_EQ(lines_with(dump, "rect 308,187 150x155").front(),
            "rect 308,187 150x155 #fbefefff r=8 border=#ff000040/1 sides=3,1,1,1/#ff0000ff");
  EXPECT_EQ(lines_with(dump, "rect 313,189 22x16").front(), "rect 313,189 22x16 #ff0000ff r=8");
  EXPECT_EQ(lines_with(dump, "text \"8\"").front(), "text \"8\" 313,189 22x16 #ffffffff size=11 align=5");
  EXPECT_EQ(lines_with(dump, "sides=").size(), 1u);

  // An hour later it is the 9th in a zone two hours ahead of UTC.
  const qelt2::async_runtime::FixedTimeZone ahead(2h);
  qelt2::async_runtime::set_time_zone(&ahead);
  // No new widget is given here: a frame alone has to move the mark to the new day.
  h.frame();
  EXPECT_EQ(lines_with(h.dump(), "sides=").front().substr(0, 20), "rect 462,187 150x155");

  // The same month a year later must lose the mark, so the year has to be compared along with the
  // month and day.
  h.tree.reconcile(*h.tree.root(), MonthGrid({}, DEFAULT_KINDS, 2027, 4));
  h.frame();
  EXPECT_TRUE(lines_with(h.dump(), "sides=").empty());
  // The local zone is destroyed before the harness, which was declared first. Restoring the
  // fixture's zone keeps the global pointer valid while the harness is torn down.
  qelt2::async_runtime::set_time_zone(&zone_);
}

TEST_F(MonthGridTest, HoveringABarFadesInItsHighlightAndATooltip) {
  const char* sheet = "MonthGrid { background: #ffffff; color: #000000; accent-color: #ff0000; }";
  WidgetHarness h = harness(sheet);
  h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
  h.frame();
  EXPECT_TRUE(h.move_to(kHour7.x, kHour7.y));
  auto& grid = h.element<MonthGridElement>("MonthGrid");
  EXPECT_EQ(grid.hovered(), (GridHit{8, 7}));
  // The fades run from the tree's animation ticks, and stop asking for frames once settled.
  EXPECT_TRUE(grid.wants_frames());
  settle(h);
  EXPECT_EQ(grid.day_hover(), 1);
  EXPECT_EQ(grid.slot_hover(), 1);
  EXPECT_FALSE(grid.wants_frames());

  const std::string dump = h.dump();
  EXPECT_EQ(lines_with(dump, "shadow 308,187").front(),
            "shadow 308,187 150x155 #ff00000f r=8 offset=0,2 blur=8");
  EXPECT_EQ(lines_with(dump, "rect 308,187 150x155").front(), "rect 308,187 150x155 #f7f7f7ff r=8 border=#ff000066/1");
  // The hovered bar grows by half a pixel above and below, from 4 to 5. The track is painted first
  // and the fill over it, hence front and back.
  EXPECT_EQ(lines_with(dump, "rect 314,241.5").front(), "rect 314,241.5 138x5 #3f3f3f26 r=1");
  EXPECT_EQ(lines_with(dump, "rect 314,241.5").back(), "rect 314,241.5 138x5 #85a5f8ff r=1");
  // The box stands 12 right of the pointer and 40 above it: 400 + 12 and 244 - 40. Its 20
  // characters count 7.2 each, 144, and 28 around them make 172.
  EXPECT_EQ(layer_of(dump),
            "layer 1\n"
            "shadow 412,204 172x32 #00000040 r=6 offset=0,2 blur=8\n"
            "rect 412,204 172x32 #1e293bf2 r=6\n"
            "rect 420,214 8x8 #3b82f6ff r=2\n"
            "text \"Часовой: 07:00–08:00\" 432,212 144x16 #f1f5f9ff size=12\n");

  // Away from the grid the hover clears, and the tooltip fades out with the bar's highlight.
  EXPECT_FALSE(h.move_to(-1, -1));
  EXPECT_EQ(grid.hovered(), std::nullopt);
  // Clearing the hover does not end the fades: frames are still needed to bring the highlight down
  // to 0.
  EXPECT_TRUE(grid.wants_frames());
  settle(h);
  EXPECT_EQ(grid.day_hover(), 0);
  EXPECT_EQ(layer_of(h.dump()), "");
  EXPECT_TRUE(lines_with(h.dump(), "shadow").empty());
}

// In the last column the box would reach 1000 + 12 + 172 = 1184, beyond the grid, so it ends 12
// left of the pointer and starts at 816. The count may exceed the expected number, as in 3/1,
// while the share stays at 100%.
TEST_F(MonthGridTest, TheTooltipNamesTheKindAndTheRecordsAndFlipsAtTheRightEdge) {
  const struct {
    qelt2::Point at;
    std::string text;
    float box_x;
  } cases[] = {
      {kDailyBar, "Суточный: 3/1 (100%)", 412},
      {{550, 329}, "Суточный: 0/1 (0%)", 562},
      // The 5th is a Sunday, in the last column: the box goes to the pointer's left.
      // Without a measurer a character counts 0.6 × 12 px, whatever its bytes; 28 px around the text.
      {{1000, 104}, "Часовой: 11:00–12:00", 1000 - 12 - (7.2f * 20 + 28)},
      {{1000, 169}, "Суточный: 0/1 (0%)", 1000 - 12 - (7.2f * 18 + 28)},
  };
  for (const auto& c : cases) {
    WidgetHarness h = harness();
    h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
    h.frame();
    h.move_to(c.at.x, c.at.y);
    settle(h);
    const std::vector<std::string> texts = lines_with(layer_of(h.dump()), "text ");
    ASSERT_EQ(texts.size(), 1u) << c.text;
    EXPECT_NE(texts.front().find("\"" + c.text + "\""), std::string::npos) << texts.front();
    // The box's fill carries alpha f2, 0.95 of full, once the fade has settled; an unsettled
    // tooltip would not match this search. The number after "rect " is the box's x.
    const std::vector<std::string> boxes = lines_with(layer_of(h.dump()), "#1e293bf2");
    EXPECT_NEAR(std::stof(boxes.front().substr(5)), c.box_x, 0.01f) << c.text;
  }
}

TEST_F(MonthGridTest, TheTooltipIsAsWideAsItsMeasuredText) {
  WidgetHarness h({.viewport = {1100, 1000}});
  h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
  h.frame();
  h.move_to(kDailyBar.x, kDailyBar.y);
  settle(h);
  const std::string text = "Суточный: 3/1 (100%)";
  // The last argument gives unmeasured characters no width, so the check below fails if no
  // measurer was there instead of comparing two estimates.
  const float measured = qelt2::widgets::label_width(h.tree.services().text_measurer, text, {.size = 12}, 0);
  ASSERT_GT(measured, 0);
  const std::vector<std::string> boxes = lines_with(layer_of(h.dump()), "#1e293bf2");
  ASSERT_FALSE(boxes.empty());
  // "rect X,Y WxH ...": the width follows the first space after the position.
  const std::string& box = boxes.front();
  const float width = std::stof(box.substr(box.find(' ', 5) + 1));
  EXPECT_NEAR(width, measured + 28, 0.5f) << box;
}

using Click = std::tuple<std::uint32_t, bool, std::uint32_t, DataKind>;

// A click needs the press and the release to hit the same day and the same bar, or no bar both
// times. A click beside the bars reports the first kind in the list without an hour; with no kinds
// there is nothing to report.
TEST_F(MonthGridTest, AClickReportsTheBarOrTheDayPressedAndReleasedOnIt) {
  struct Case {
    const char* what;
    std::vector<KindColor> kinds;
    qelt2::Point press;
    qelt2::Point release;
    std::vector<Click> calls;
  };
  // Some near misses: y 249 is past bar 7's last pixel at 247 and falls to bar 8; x 460 lies
  // between a card ending at 458 and the next starting at 462; 550 is hour 7 again, but on the
  // 9th. Without kinds the rows are 44 apart, so y 80 is in the 8th's card, from 72 to 112.
  const Case cases[] = {
      {"an hour bar", DEFAULT_KINDS, kHour7, {420, 243}, {{8, true, 7, DataKind::Hourly}}},
      {"a day bar", DEFAULT_KINDS, kDailyBar, kDailyBar, {{8, false, 0, DataKind::Daily}}},
      {"the card beside the bars", DEFAULT_KINDS, kBesideBars, {400, 195}, {{8, false, 0, DataKind::Hourly}}},
      {"the card of a grid whose first kind is monthly", {MONTHLY, HOURLY}, kBesideBars, kBesideBars,
       {{8, false, 0, DataKind::Monthly}}},
      {"the card without kinds (40 pixels high)", {}, {310, 80}, {310, 80}, {}},
      {"pressed on one day, released on the next", DEFAULT_KINDS, kHour7, {550, 244}, {}},
      {"pressed on a bar, released beside it", DEFAULT_KINDS, kHour7, kBesideBars, {}},
      {"pressed on one bar, released on another", DEFAULT_KINDS, kHour7, {400, 249}, {}},
      {"the weekday header", DEFAULT_KINDS, {400, 10}, {400, 10}, {}},
      {"the gap between two cards", DEFAULT_KINDS, {460, 244}, {460, 244}, {}},
  };
  for (const Case& c : cases) {
    WidgetHarness h = harness();
    std::vector<Click> calls;
    h.mount(MonthGrid(kApril, c.kinds, 2026, 4).with_on_click(CellClick(
        [&](std::uint32_t day, bool has_hour, std::uint32_t hour, DataKind kind) {
          calls.emplace_back(day, has_hour, hour, kind);
        })));
    h.frame();
    h.press(c.press.x, c.press.y);
    h.release(c.release.x, c.release.y);
    EXPECT_EQ(calls, c.calls) << c.what;
  }
}

TEST_F(MonthGridTest, OnlyTheLeftButtonInsideTheGridMakesAClick) {
  using qelt2::widget::InputEvent;
  using qelt2::widget::MouseButtonKind;
  WidgetHarness h = harness();
  int calls = 0;
  h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4).with_on_click(CellClick([&](auto...) { ++calls; })));
  h.frame();
  EXPECT_FALSE(h.send({InputEvent::MouseDown{MouseButtonKind::Right, kHour7}}));
  EXPECT_FALSE(h.send({InputEvent::MouseUp{MouseButtonKind::Right, kHour7}}));
  EXPECT_EQ(calls, 0);
  // A press outside is not the grid's, and a release outside forgets the press.
  EXPECT_FALSE(h.press(-1, -1));
  EXPECT_TRUE(h.press(kHour7.x, kHour7.y));
  EXPECT_FALSE(h.release(-1, -1));
  // The same point completes a click when pressed first, so a false here shows that the earlier
  // press is gone.
  EXPECT_FALSE(h.release(kHour7.x, kHour7.y));
  EXPECT_EQ(calls, 0);
  // A counted click is handled even without a handler.
  h.tree.reconcile(*h.tree.root(), MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
  h.press(kHour7.x, kHour7.y);
  EXPECT_TRUE(h.release(kHour7.x, kHour7.y));
  EXPECT_EQ(calls, 0);
}

TEST_F(MonthGridTest, AnUpdateKeepsTheHoverAndTakesTheNewMonth) {
  WidgetHarness h = harness();
  h.mount(MonthGrid(kApril, DEFAULT_KINDS, 2026, 4));
  h.frame();
  h.move_to(kHour7.x, kHour7.y);
  settle(h);
  // February has 28 days and one slot a day here, so the kept hit of day 8, bar 7 names a day that
  // exists and a bar that does not. Looking up the hovered bar must allow for an index beyond the
  // day's cells.
  h.tree.reconcile(*h.tree.root(), MonthGrid({}, {DAILY}, 2026, 2));
  h.frame();
  auto& grid = h.element<MonthGridElement>("MonthGrid");
  EXPECT_EQ(grid.hovered(), (GridHit{8, 7}));
  EXPECT_FLOAT_EQ(grid.day_hover(), 1);
  ASSERT_EQ(grid.days().size(), 28u);
  EXPECT_EQ(grid.days()[0].cells.size(), 1u);
  // The hovered bar is gone with the hourly kind: no tooltip.
  EXPECT_EQ(layer_of(h.dump()), "");
}

}  // namespace
}  // namespace orvel_nuv::pages::archive_calendar
