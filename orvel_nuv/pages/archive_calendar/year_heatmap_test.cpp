/*
 * Checks the heat map at two levels: the values month_rows computes and the lines the element
 * draws into the harness's dump. The drawing tests mount the widget, take a frame and compare
 * text, which fixes positions, sizes and the rounded alpha of the colours. They find a month by
 * its y coordinate, so the heat map has to start at the top of the viewport.
 */
#include "orvel_nuv/pages/archive_calendar/year_heatmap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "orvel_nuv/pages/archive_calendar/testing/calendar_fixtures.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

using models::ArchiveStatus;
using models::DataKind;
using qelt2::Color;
using qelt2::widgets::testing::WidgetHarness;

using testing::DAILY;
using testing::hours;
using testing::HOURLY;
using testing::status;

// The dump's lines of one month row (0 for January): its label and its squares.
std::vector<std::string> row_lines(const std::string& dump, std::size_t row) {
  // Rows are 16 apart, so April, row 3, is found by ",48 ". The comma and the space bound the
  // number: without the space, row 1 would also match a y of 160.
  return testing::lines_with(dump, "," + std::to_string(16 * row) + " ");
}

TEST(YearHeatmap, ASquareIsAsStrongAsTheShareOfTheEnabledKindsHeld) {
  WidgetHarness h({.viewport = {600, 220}, .measurer = false});
  const std::vector<ArchiveStatus> statuses{
      status(4, DataKind::Hourly, {{1, hours(24)}, {2, hours(12)}}),
      status(4, DataKind::Daily, {{1, {0}}, {3, {0, 1, 2}}}),
  };
  h.mount(YearHeatmap(statuses, {HOURLY, DAILY}, 2026, 24));
  h.frame();
  const std::vector<std::string> april = row_lines(h.dump(), 3);
  ASSERT_EQ(april.size(), 31u);  // the label and 30 days
  EXPECT_EQ(april[0], "text \"Апр\" 0,48 36x14 #1f293773 size=10 align=5");
  // Both kinds full; half the hours alone; the daily record alone; nothing.
  EXPECT_EQ(april[1], "rect 40,48 14x14 #3b82f6ff r=2");
  // Half the hours and no daily record average to 0.25, so the alpha is 0.2 + 0.8 * 0.25 = 0.4,
  // which is 102 of 255 or 66 in hex.
  EXPECT_EQ(april[2], "rect 56,48 14x14 #3b82f666 r=2");
  // Three daily records count as one full kind of two: a value of 0.5, an alpha of 0.6, 99 in hex.
  EXPECT_EQ(april[3], "rect 72,48 14x14 #3b82f699 r=2");
  EXPECT_EQ(april[4], "rect 88,48 14x14 #1f29370f r=2");
  // Day 30 is column 29: 40 + 29 * 16 = 504.
  EXPECT_EQ(april[30], "rect 504,48 14x14 #1f29370f r=2");
}

TEST(YearHeatmap, DayValuesFollowTheEnabledKindsAndTheExpectedCount) {
  struct Case {
    const char* what;
    std::vector<ArchiveStatus> statuses;
    std::vector<KindColor> kinds;
    std::uint32_t expected_per_day;
    float value;  // of the 10th of March
  };
  const Case cases[] = {
      {"half the hours", {status(3, DataKind::Hourly, {{10, hours(12)}})}, {HOURLY}, 24, 0.5f},
      {"an expected count of 0 contributes nothing", {status(3, DataKind::Hourly, {{10, hours(24)}})}, {HOURLY}, 0, 0},
      {"more records than expected count as full", {status(3, DataKind::Hourly, {{10, hours(30)}})}, {HOURLY}, 24, 1},
      {"hours complete, daily missing", {status(3, DataKind::Hourly, {{10, hours(24)}})}, {HOURLY, DAILY}, 24, 0.5f},
      {"a later status of the month and kind wins",
       {status(3, DataKind::Daily, {{10, {0}}}), status(3, DataKind::Daily, {})},
       {DAILY},
       24,
       0},
      {"a disabled kind is not looked at", {status(3, DataKind::Daily, {{10, {0}}})}, {HOURLY}, 24, 0},
      {"another month's status is not looked at", {status(4, DataKind::Daily, {{10, {0}}})}, {DAILY}, 24, 0},
      {"no kind enabled", {status(3, DataKind::Daily, {{10, {0}}})}, {}, 24, 0},
  };
  for (const Case& c : cases) {
    const YearRows rows = YearHeatmap(c.statuses, c.kinds, 2026, c.expected_per_day).month_rows();
    // Both indexes start at 0, so [2][9] is 10 March. Exact comparison works because 0, 0.5 and 1
    // have exact float values.
    EXPECT_EQ(rows[2][9], (DayCoverage{10, c.value})) << c.what;
  }
}

TEST(YearHeatmap, EveryMonthHasItsDaysAndFebruaryFollowsTheLeapYears) {
  // The century years tell the full leap rule from a plain division by 4: 1900 is divisible by 100
  // but not by 400, 2000 by both.
  const struct {
    std::int32_t year;
    std::size_t february;
  } cases[] = {{2024, 29}, {2000, 29}, {1900, 28}, {2026, 28}};
  for (const auto& c : cases) {
    const YearRows rows = YearHeatmap({}, {HOURLY}, c.year, 24).month_rows();
    std::vector<std::size_t> lengths;
    for (const MonthRow& row : rows) lengths.push_back(row.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{31, c.february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31})) << c.year;
    EXPECT_EQ(rows[1].back().day, c.february);
  }
}

TEST(YearHeatmap, WithoutKindsEverySquareIsEmptyAndTheAccentFallsBack) {
  WidgetHarness h({.viewport = {600, 220}, .measurer = false});
  // This record would fill 1 January if its kind were enabled; with an empty kind list it must
  // leave no trace.
  h.mount(YearHeatmap({status(1, DataKind::Daily, {{1, {0}}})}, {}, 2026, 24));
  h.frame();
  auto& heatmap = h.element<YearHeatmapElement>("YearHeatmap");
  EXPECT_EQ(heatmap.accent(), Color::from_hex("#3B82F6"));
  const std::string dump = h.dump();
  std::size_t empty = 0;
  // The radius in the pattern keeps the labels out of the count, as their lines have none.
  for (std::size_t at = dump.find("#1f29370f r=2"); at != std::string::npos; at = dump.find("#1f29370f r=2", at + 1)) {
    ++empty;
  }
  // One empty square for each day of 2026, which is not a leap year.
  EXPECT_EQ(empty, 365u);
}

TEST(YearHeatmap, TheStyleColourTintsLabelsAndEmptySquares) {
  WidgetHarness h({.sheet = "YearHeatmap { color: #ff0000; accent-color: #00ff00; }",
                   .viewport = {600, 220},
                   .measurer = false});
  h.mount(YearHeatmap({status(1, DataKind::Daily, {{1, {0}}})}, {DAILY}, 2026, 24));
  h.frame();
  const std::vector<std::string> january = row_lines(h.dump(), 0);
  EXPECT_EQ(january[0], "text \"Янв\" 0,0 36x14 #ff000073 size=10 align=5");
  // Filled squares keep the first kind's colour: the accent of the style is not the heat map's.
  EXPECT_EQ(january[1], "rect 40,0 14x14 #10b981ff r=2");
  // The second day has no record, so it takes the style's colour at an alpha of 0.06: 15.3 of 255,
  // written 0f.
  EXPECT_EQ(january[2], "rect 56,0 14x14 #ff00000f r=2");
}

TEST(YearHeatmap, ItTakesItsOwnSizeAndOnlyShrinksInANarrowerSpace) {
  // Measured directly, without a tree. Its own size is 40 + 31 * 16 = 536 by 12 * 16 + 2 = 194.
  YearHeatmapElement heatmap(YearHeatmap({}, {HOURLY}, 2026, 24));
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(heatmap.measure({inf, inf, 0, inf, 0, inf}), (qelt2::Size{536, 194}));
  // A NaN limit must act like no limit and not spread into the size.
  EXPECT_EQ(heatmap.measure({inf, inf, 0, nan, 0, nan}), (qelt2::Size{536, 194}));
  EXPECT_EQ(heatmap.measure({300, 100, 0, 300, 0, 100}), (qelt2::Size{300, 100}));

  WidgetHarness h({.viewport = {300, 220}, .measurer = false});
  h.mount(qelt2::widgets::containers::Column().child(YearHeatmap({}, {HOURLY}, 2026, 24)));
  h.frame();
  EXPECT_EQ(h.element<YearHeatmapElement>("YearHeatmap").bounds().width, 300);
  // The squares keep their places past the narrowed edge.
  EXPECT_EQ(row_lines(h.dump(), 0).back(), "rect 520,0 14x14 #1f29370f r=2");
}

TEST(YearHeatmap, AnUpdateRecomputesTheRowsForTheNewYearAndStatuses) {
  WidgetHarness h({.viewport = {600, 220}, .measurer = false});
  h.mount(YearHeatmap({}, {DAILY}, 2026, 24));
  h.frame();
  // 29 February exists only in the new year, so its value shows that both the year and the
  // statuses were taken over. The fixture's status says 2026, which does not matter because rows
  // are matched by month alone.
  h.tree.reconcile(*h.tree.root(), YearHeatmap({status(2, DataKind::Daily, {{29, {0}}})}, {DAILY}, 2024, 24));
  h.frame();
  const auto& february = h.element<YearHeatmapElement>("YearHeatmap").months()[1];
  ASSERT_EQ(february.size(), 29u);
  EXPECT_EQ(february.back().value, 1);
  // The 29th square starts at 40 + 28 * 16 = 488, in the second row at 16.
  EXPECT_EQ(row_lines(h.dump(), 1).back(), "rect 488,16 14x14 #10b981ff r=2");
}

}  // namespace
}  // namespace orvel_nuv::pages::archive_calendar
