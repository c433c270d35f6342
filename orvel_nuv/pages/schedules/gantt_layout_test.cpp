/*
 * Checks the chart values for fixed input, mostly as tables of cases run through one loop. A fixed
 * instant and fixed zone offsets replace the clock, so the results do not depend on when or where
 * the tests run. Rules come from the helper rule(), and each test changes just the fields it is
 * about. The expected texts and class names also depend on the translations, the rule palette and
 * the device count, so a change there can fail these tests too.
 */
#include "orvel_nuv/pages/schedules/gantt_layout.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvel_nuv::pages::schedules {
namespace {

using namespace std::chrono;
using i18n::Language;
using qelt2::async_runtime::FixedTimeZone;

// Monday, 14 December 2026, 21:30 UTC.
const system_clock::time_point NOW = sys_days{year{2026} / December / 14} + hours{21} + minutes{30};

const models::DeviceType TV7{models::DeviceType::Model::Tv7, ""};

json::Uuid id_of(std::uint8_t n) {
  json::Uuid id;
  id.bytes[15] = n;
  return id;
}

// An enabled rule with a name and a start time; day list, duration, interval, colour and devices
// stay at the model's defaults until a test sets them.
models::PollSchedule rule(std::uint8_t n, std::optional<std::string> time_of_day = "08:30") {
  models::PollSchedule r;
  r.id = id_of(n);
  r.name = "Rule " + std::to_string(n);
  r.enabled = true;
  r.time_of_day = std::move(time_of_day);
  return r;
}

// The whole header is compared exactly, floats included, which works because the expected fraction
// is the same division of whole minutes by 1440.
TEST(GanttDayHeader, TodayAndTheMarkerFollowTheLocalZone) {
  struct Case {
    int offset_hours;
    Language lang;
    DayHeader header;
  };
  // 21:30 UTC is 02:30 on Tuesday at +5, minute 150, and still Monday 18:30 at -3, minute 1110.
  // The date, the weekday and the marker must move together.
  const Case cases[] = {
      {5, Language::En, {"December 15", "Tuesday", 1, 2, 150.0f / 1440}},
      {5, Language::Ru, {"15 декабря", "вторник", 1, 2, 150.0f / 1440}},
      {-3, Language::Kz, {"14 желтоқсан", "дүйсенбі", 0, 18, 1110.0f / 1440}},
      {0, Language::En, {"December 14", "Monday", 0, 21, 1290.0f / 1440}},
  };
  for (const Case& c : cases) {
    const FixedTimeZone zone(hours{c.offset_hours});
    EXPECT_EQ(day_header(NOW, zone, c.lang), c.header) << c.offset_hours;
  }
}

// The weekday goes from day_header into day_rows, so the same instant selects different rules in
// the two zones.
TEST(GanttDayRows, OnlyRulesOfTheLocalWeekdayAreShown) {
  auto every_day = rule(1);
  auto mondays = rule(2);
  mondays.days_of_week = std::vector<std::uint8_t>{0, 4};
  auto tuesdays = rule(3);
  tuesdays.days_of_week = std::vector<std::uint8_t>{1};
  auto never = rule(4);
  // An empty list, unlike an absent one, means no day at all, so this rule must appear in neither
  // case.
  never.days_of_week = std::vector<std::uint8_t>{};
  const std::vector rules{every_day, mondays, tuesdays, never};
  struct Case {
    int offset_hours;
    std::vector<std::string> names;
  };
  const Case cases[] = {{-3, {"Rule 1", "Rule 2"}}, {5, {"Rule 1", "Rule 3"}}};
  for (const Case& c : cases) {
    const FixedTimeZone zone(hours{c.offset_hours});
    const auto header = day_header(NOW, zone, Language::En);
    std::vector<std::string> names;
    for (const DayRow& row : day_rows(rules, {}, header.weekday_index, Language::En)) names.push_back(row.name);
    EXPECT_EQ(names, c.names) << c.offset_hours;
  }
  // Colours keep the rule's place in the whole list.
  EXPECT_EQ(day_rows(rules, {}, 1, Language::En)[1].bar_class, "gantt-bar-c2");
}

// Labels are expected with Russian units, and the interval decides between a single bar, repeated
// bars and the continuous label.
TEST(GanttDayRows, BarsFollowStartDurationAndInterval) {
  struct Case {
    std::optional<std::string> time_of_day;
    std::optional<std::uint64_t> duration;
    std::uint64_t interval;
    std::vector<DayBar> bars;
    std::optional<std::string> continuous;
  };
  // One minute as a fraction of the day. Multiplying it can round differently from the division in
  // the code, hence the tolerance in the checks below.
  const float m = 1.0f / 1440;
  // The cases cover the cut at midnight (23:30 keeps 30 minutes), the 45-minute floor (600 s), the
  // 60-minute default, repeats that stop at midnight (21:00 hourly gives three bars), an interval
  // whose next start falls past midnight (20:00 plus 6 hours), and intervals of a day or under a
  // minute, which give one bar.
  const Case cases[] = {
      {"23:30", std::nullopt, 0, {{1410 * m, 30 * m, "23:30 ()"}}, std::nullopt},
      {"08:30", 600, 0, {{510 * m, 45 * m, "08:30 (10м)"}}, std::nullopt},
      {"22:00", 7200, 0, {{1320 * m, 120 * m, "22:00 (2ч)"}}, std::nullopt},
      {"20:00", 3600, 7200, {{1200 * m, 60 * m, "20:00 (1ч)"}, {1320 * m, 60 * m, ""}}, std::nullopt},
      {"20:00", 3600, 21600, {{1200 * m, 60 * m, "20:00 (1ч)"}}, std::nullopt},
      {"21:00", std::nullopt, 3600, {{1260 * m, 60 * m, "21:00 ()"}, {1320 * m, 60 * m, ""}, {1380 * m, 60 * m, ""}},
       std::nullopt},
      {"08:00", std::nullopt, 86400, {{480 * m, 60 * m, "08:00 ()"}}, std::nullopt},
      {"08:00", std::nullopt, 30, {{480 * m, 60 * m, "08:00 ()"}}, std::nullopt},
      {std::nullopt, std::nullopt, 0, {{0, 60 * m, ""}}, std::nullopt},
      {"08:00", std::nullopt, 900, {}, "⟳ 15м"},
  };
  for (const Case& c : cases) {
    auto r = rule(1, c.time_of_day);
    r.estimated_duration_secs = c.duration;
    r.interval_secs = c.interval;
    // Copied out of the vector, which is a temporary and is gone after this statement.
    const DayRow row = day_rows({r}, {}, 0, Language::Ru).at(0);
    // Ends the test on a mismatch, since the loop below indexes both lists by the expected size.
    ASSERT_EQ(row.bars.size(), c.bars.size()) << c.time_of_day.value_or("-") << " every " << c.interval;
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
      EXPECT_NEAR(row.bars[i].x, c.bars[i].x, 1e-6f);
      EXPECT_NEAR(row.bars[i].w, c.bars[i].w, 1e-6f);
      EXPECT_EQ(row.bars[i].label, c.bars[i].label);
    }
    EXPECT_EQ(row.continuous_label, c.continuous);
  }
}

// The unnamed rule is placed last, so its number and its colour can be told apart from those of
// the first row.
TEST(GanttDayRows, NamesSummariesAndColours) {
  auto unnamed = rule(1);
  unnamed.name.clear();
  unnamed.interval_secs = 900;
  unnamed.color = "#9B59B6";
  auto counted = rule(2);
  counted.device_ids = {id_of(7), id_of(8)};
  // Lower case does not match the palette entry that the upper-case form finds: this rule falls
  // back to its place, c0, while the unnamed one gets c4 from its colour.
  counted.color = "#9b59b6";
  counted.enabled = false;
  models::Device heat;
  heat.device_type = TV7;
  auto filtered = rule(3);
  filtered.device_type_filter = std::vector{TV7};
  // Of the two devices one has the filtered type, so the filter counts 1, and the rule with
  // neither ids nor filter counts 2.
  const auto rows = day_rows({counted, filtered, unnamed}, {heat, models::Device{}}, 0, Language::Ru);
  EXPECT_EQ(rows[0].summary, "2 пр.");
  EXPECT_EQ(rows[0].bar_class, "gantt-bar-c0");
  EXPECT_TRUE(rows[0].disabled);
  EXPECT_EQ(rows[1].summary, "1 пр.");
  EXPECT_EQ(rows[2].name, "Правило #3");
  EXPECT_EQ(rows[2].summary, "каждые 15м · 2 пр.");
  EXPECT_EQ(rows[2].bar_class, "gantt-bar-c4");
  EXPECT_EQ(rows[2].dot_class, "gantt-dot-c4");
}

TEST(GanttIntervalWord, EachRangeInEachLanguage) {
  struct Case {
    std::uint64_t secs;
    std::optional<std::string> ru, kz, en;
  };
  // 86399 s are one short of a day and still read as 23 hours; a whole week reads as daily like a
  // single day.
  const Case cases[] = {
      {0, std::nullopt, std::nullopt, std::nullopt},
      {30, "каждые 30с", "30 сек сайын", "every 30s"},
      {900, "каждые 15м", "15м сайын", "every 15m"},
      {7200, "каждые 2ч", "2с сайын", "every 2h"},
      {86399, "каждые 23ч", "23с сайын", "every 23h"},
      {86400, "ежедневно", "күн сайын", "daily"},
      {604800, "ежедневно", "күн сайын", "daily"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(interval_word(c.secs, Language::Ru), c.ru) << c.secs;
    EXPECT_EQ(interval_word(c.secs, Language::Kz), c.kz) << c.secs;
    EXPECT_EQ(interval_word(c.secs, Language::En), c.en) << c.secs;
  }
}

TEST(GanttStartMinute, UnreadablePiecesCountAsZeroAndValuesAreCapped) {
  // "25:99" is capped to 23:59, minute 1439, while an hour too long to parse becomes 0 and leaves
  // only the 10 minutes. A bad piece spoils only itself: "12:xx" keeps its 720.
  const std::pair<std::optional<std::string>, unsigned> cases[] = {
      {"7:5", 425}, {"25:99", 1439}, {"ab", 0}, {"+08:15", 495}, {"12", 720}, {"12:xx", 720},
      {":30", 30},  {"", 0},         {std::nullopt, 0}, {"08:15:59", 495}, {"99999999999999999999:10", 10},
  };
  for (const auto& [text, minute] : cases) EXPECT_EQ(start_minute(text), minute) << text.value_or("-");
}

TEST(GanttWeekRows, ActiveDaysFollowTheDayListAndTheSwitchAndDevicesCountAsInTheDayView) {
  auto all = rule(1);
  auto some = rule(2, std::nullopt);
  // Out of order, with a duplicate and a value past Sunday: only days 0, 2 and 4 may come out
  // active.
  some.days_of_week = std::vector<std::uint8_t>{4, 0, 2, 2, 9};
  some.device_ids = {id_of(1), id_of(2)};
  // Set together with two ids to show that the ids win: the filter alone would count one device,
  // the summary says 2.
  some.device_type_filter = std::vector{TV7};
  auto none = rule(3);
  none.days_of_week = std::vector<std::uint8_t>{};
  auto off = rule(4);
  off.enabled = false;
  off.color = "#9B59B6";
  // Three devices, of which only the last has the filtered type, so counting all gives 3 and
  // counting by type gives 1.
  std::vector<models::Device> devices(3);
  devices[2].device_type = TV7;
  auto by_type = rule(5);
  by_type.device_type_filter = std::vector{TV7};
  const auto rows = week_rows({all, some, none, off, by_type}, devices, Language::En);
  using Days = std::array<bool, 7>;
  EXPECT_EQ(rows[0].active, (Days{true, true, true, true, true, true, true}));
  EXPECT_EQ(rows[0].time, "08:30");
  // A rule without devices counts every device, or those of its types, as in the day view.
  EXPECT_EQ(rows[0].summary, "3 dev.");
  EXPECT_EQ(rows[4].summary, "1 dev.");
  // Equal only because the rule has no interval; day_rows would put the interval word in front,
  // week_rows does not.
  EXPECT_EQ(day_rows({all}, devices, 0, Language::En)[0].summary, rows[0].summary);
  EXPECT_EQ(rows[1].active, (Days{true, false, true, false, true, false, false}));
  EXPECT_EQ(rows[1].time, "");
  EXPECT_EQ(rows[1].summary, "2 dev.");
  EXPECT_EQ(rows[2].active, Days{});
  // This rule has no day list and would run daily, so the switch alone clears its days.
  EXPECT_EQ(rows[3].active, Days{});
  // The colour set on the rule decides here; the next check has no colour and takes the place in
  // the list, 2.
  EXPECT_EQ(rows[3].cell_class, "gantt-week-bg-c4");
  EXPECT_EQ(rows[2].cell_class, "gantt-week-bg-c2");
  EXPECT_EQ(week_day_label(0, Language::En), "Mo");
  EXPECT_EQ(week_day_label(6, Language::Kz), "Жс");
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
