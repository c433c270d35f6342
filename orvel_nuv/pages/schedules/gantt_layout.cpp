/*
 * Turns poll rules, devices and a local time into plain values for the day and week charts, with
 * no widgets and no state kept between calls. day_header yields the weekday that day_rows takes;
 * day_rows drops the rules that do not run then and gives each of the others either a list of bars
 * or one continuous label. week_rows keeps the whole list and marks seven days per rule instead.
 * Both decide the day through runs_on, and both number colours and unnamed rules by place in the
 * input list.
 */
#include "orvel_nuv/pages/schedules/gantt_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "orvel_nuv/components/rule_palette/rule_palette.h"
#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/components/scheduler_looks/looks.h"
#include "qelt2/core/number_parse.h"

namespace orvel_nuv::pages::schedules {
namespace scheduler_looks = components::scheduler_looks;

namespace {

using i18n::Language;
using components::rule_palette::bar_color;

constexpr std::uint64_t DAY_SECS = 86400;
constexpr std::uint64_t HOUR_SECS = 3600;
// A floor for stated durations only; a rule with no duration takes DEFAULT_BAR_MINUTES.
constexpr unsigned MINIMUM_BAR_MINUTES = 45;
constexpr unsigned DEFAULT_BAR_MINUTES = 60;
// A fraction of the day, about 1.44 minutes. A repeat at 23:59 has 1/1440 = 0.0007 left and is
// dropped; one at 23:58 has 0.0014 and stays.
constexpr float SMALLEST_BAR = 0.001f;

// Rows: Russian (genitive), Kazakh, English.
constexpr std::string_view MONTHS[3][12] = {
    {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября",
     "декабря"},
    {"қаңтар", "ақпан", "наурыз", "сәуір", "мамыр", "маусым", "шілде", "тамыз", "қыркүйек", "қазан", "қараша",
     "желтоқсан"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
};
// Language rows as in MONTHS; columns start on Monday because weekday_index selects them.
constexpr std::string_view WEEKDAYS[3][7] = {
    {"понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"},
    {"дүйсенбі", "сейсенбі", "сәрсенбі", "бейсенбі", "жұма", "сенбі", "жексенбі"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
};
constexpr std::string_view WEEK_LABELS[3][7] = {
    {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"},
    {"Дс", "Сс", "Ср", "Бс", "Жм", "Сн", "Жс"},
    {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"},
};

// The enumerator's value is used directly as the row of MONTHS, WEEKDAYS, WEEK_LABELS and UNITS,
// so the enum must count Russian, Kazakh, English from 0, and a further language needs a row in
// each table first.
std::size_t row_of(Language lang) { return static_cast<std::size_t>(lang); }

// How each language writes "every N <unit>"; the unit letter follows the number.
struct EveryPattern {
  std::string_view before;
  std::string_view after;
};
// Kazakh puts its word after the number, the other two before it. The spaces belong to the
// patterns, since every() adds none.
EveryPattern every_pattern(Language lang) {
  switch (lang) {
    case Language::Kz: return {"", " сайын"};
    case Language::En: return {"every ", ""};
    case Language::Ru: break;
  }
  return {"каждые ", ""};
}

// In Kazakh 30 seconds join as 30, " сек", " сайын"; the space before the unit comes from UNITS.
std::string every(std::uint64_t n, std::string_view unit, Language lang) {
  const EveryPattern p = every_pattern(lang);
  return fmt::format("{}{}{}{}", p.before, n, unit, p.after);
}

// Units of the repetition by language: hours, minutes, seconds.
constexpr std::string_view UNITS[3][3] = {{"ч", "м", "с"}, {"с", "м", " сек"}, {"h", "m", "s"}};

// A piece of a start time: a number with one leading '+', anything else 0.
std::uint64_t lenient_number(std::string_view piece) {
  // A number too large for 64 bits also ends up as 0, not as the largest value, so the caps in
  // start_minute never see it.
  return qelt2::parse_int<std::uint64_t>(piece).value_or(0);
}

std::string display_name(const models::PollSchedule& rule, std::size_t index, Language lang) {
  if (!rule.name.empty()) return rule.name;
  return fmt::format("{} #{}", i18n::translate("scheduler.rule", lang), index + 1);
}

// A rule without a start time gets no label, whatever its duration, though its bar is still drawn
// from midnight.
std::string bar_label(const models::PollSchedule& rule) {
  if (!rule.time_of_day || rule.time_of_day->empty()) return {};
  std::string duration;
  if (const auto secs = rule.estimated_duration_secs) {
    duration = *secs < HOUR_SECS ? fmt::format("{}м", *secs / 60) : fmt::format("{}ч", *secs / HOUR_SECS);
  }
  return fmt::format("{} ({})", *rule.time_of_day, duration);
}

// 7200 s give 120 minutes; 600 s give 10, raised to 45.
unsigned bar_minutes(const models::PollSchedule& rule) {
  if (!rule.estimated_duration_secs) return DEFAULT_BAR_MINUTES;
  return static_cast<unsigned>(std::max<std::uint64_t>(*rule.estimated_duration_secs / 60, MINIMUM_BAR_MINUTES));
}

// The width is cut at midnight: 60 minutes from 23:30 start at 1410/1440 and keep only 30/1440.
// The minute must lie below MINUTES_PER_DAY for the width to stay positive.
DayBar bar_at(unsigned minute, unsigned length, std::string label) {
  const float x = static_cast<float>(minute) / MINUTES_PER_DAY;
  const float w = std::min(static_cast<float>(length) / MINUTES_PER_DAY, 1 - x);
  return {x, w, std::move(label)};
}

// Repeats run from the start time to midnight and do not wrap round to the hours before it.
std::vector<DayBar> occurrences(const models::PollSchedule& rule) {
  const unsigned start = start_minute(rule.time_of_day);
  const unsigned length = bar_minutes(rule);
  const std::uint64_t every_minutes = rule.interval_secs / 60;
  // A step of 0 has to leave here, as the loop below would never end with it; a step of a day or
  // more has no second start today.
  if (every_minutes == 0 || every_minutes >= MINUTES_PER_DAY) return {bar_at(start, length, bar_label(rule))};
  std::vector<DayBar> bars;
  // From 20:00 every 2 hours t takes 1200 and 1320, then stops at 1440, which gives two bars.
  for (std::uint64_t t = start; t < MINUTES_PER_DAY; t += every_minutes) {
    // Only the first bar kept carries the label; the repeats stay blank.
    DayBar bar = bar_at(static_cast<unsigned>(t), length, bars.empty() ? bar_label(rule) : std::string());
    if (bar.w > SMALLEST_BAR) bars.push_back(std::move(bar));
  }
  return bars;
}

std::string devices_text(std::size_t count, Language lang) {
  return fmt::format("{} {}", count, i18n::translate("scheduler.devices_short", lang));
}

}  // namespace

// Date, weekday, hour and marker all come from one conversion to local time, so they agree with
// each other even when the zone's day differs from the UTC day.
DayHeader day_header(std::chrono::system_clock::time_point now, const qelt2::async_runtime::TimeZone& zone,
                     Language lang) {
  const qelt2::async_runtime::LocalTime local = zone.local(now);
  // Local months count from 1, the table's columns from 0.
  const std::string_view month = MONTHS[row_of(lang)][(local.month - 1) % 12];
  DayHeader header;
  header.date = lang == Language::En ? fmt::format("{} {}", month, local.day) : fmt::format("{} {}", local.day, month);
  // Has to be set before the next line, which uses it as the column of WEEKDAYS.
  header.weekday_index = i18n::monday_first_weekday(local);
  header.weekday = std::string(WEEKDAYS[row_of(lang)][header.weekday_index]);
  header.hour = local.hour;
  header.now_fraction = static_cast<float>(local.hour * 60 + local.minute) / MINUTES_PER_DAY;
  return header;
}

// An absent list and an empty one differ: the first runs every day, the second on none. The
// enabled switch is not looked at here.
bool runs_on(const models::PollSchedule& rule, unsigned weekday) {
  return !rule.days_of_week || std::ranges::find(*rule.days_of_week, weekday) != rule.days_of_week->end();
}

// The largest unit that fits is chosen and the remainder dropped, so 86399 s read as 23 hours. The
// tests must stay in descending order for that.
std::optional<std::string> interval_word(std::uint64_t secs, Language lang) {
  const auto& units = UNITS[row_of(lang)];
  if (secs == 0) return std::nullopt;
  if (secs >= DAY_SECS) return std::string(lang == Language::Ru ? "ежедневно" : lang == Language::Kz ? "күн сайын" : "daily");
  if (secs >= HOUR_SECS) return every(secs / HOUR_SECS, units[0], lang);
  if (secs >= 60) return every(secs / 60, units[1], lang);
  return every(secs, units[2], lang);
}

// The result lies between 0 and 1439, because hour and minute are capped before they are combined;
// bar_at relies on this.
unsigned start_minute(const std::optional<std::string>& time_of_day) {
  if (!time_of_day) return 0;
  const std::string_view text = *time_of_day;
  const std::size_t colon = text.find(':');
  // Without a colon the whole text is the hour: substr accepts npos as a length, so "12" gives
  // 720.
  const std::uint64_t hour = std::min<std::uint64_t>(lenient_number(text.substr(0, colon)), 23);
  std::uint64_t minute = 0;
  if (colon != std::string_view::npos) {
    const std::string_view rest = text.substr(colon + 1);
    // Stops at a second colon, so seconds are ignored: "08:15:59" gives 495.
    minute = std::min<std::uint64_t>(lenient_number(rest.substr(0, rest.find(':'))), 59);
  }
  return static_cast<unsigned>(hour * 60 + minute);
}

// Disabled rules keep their row and are only flagged. The class fields are string views, so the
// text behind them must outlive the rows.
std::vector<DayRow> day_rows(const std::vector<models::PollSchedule>& rules,
                             const std::vector<models::Device>& devices, unsigned weekday, Language lang) {
  std::vector<DayRow> rows;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const models::PollSchedule& rule = rules[i];
    if (!runs_on(rule, weekday)) continue;
    // Takes i, not the row count, so a rule keeps its fallback colour on whichever days other
    // rules are skipped.
    const auto& color = bar_color(rule.color, i);
    DayRow row{.id = rule.id,
               .name = display_name(rule, i, lang),
               .summary = devices_text(scheduler_looks::rule_device_count(rule, devices), lang),
               .bar_class = color.bar_class,
               .dot_class = color.dot_class,
               .disabled = !rule.enabled,
               .bars = {},
               .continuous_label = std::nullopt};
    if (const auto word = interval_word(rule.interval_secs, lang)) row.summary = *word + " · " + row.summary;
    const std::uint64_t every_minutes = rule.interval_secs / 60;
    // Steps of 1 to 59 whole minutes become the single label, e.g. 900 s give 15. occurrences
    // therefore receives 0 (under a minute, one bar) or at least 60.
    if (every_minutes >= 1 && every_minutes < 60) {
      row.continuous_label = fmt::format("⟳ {}м", every_minutes);
    } else {
      row.bars = occurrences(rule);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Unlike day_rows it skips no rule, so row i always belongs to rule i, even when no day is active.
std::vector<WeekRow> week_rows(const std::vector<models::PollSchedule>& rules,
                               const std::vector<models::Device>& devices, Language lang) {
  std::vector<WeekRow> rows;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const models::PollSchedule& rule = rules[i];
    const auto& color = bar_color(rule.color, i);
    WeekRow row{.id = rule.id,
                .name = display_name(rule, i, lang),
                .summary = devices_text(scheduler_looks::rule_device_count(rule, devices), lang),
                .dot_class = color.dot_class,
                .cell_class = color.week_class,
                .active = {},
                .time = rule.time_of_day.value_or("")};
    // Only days 0 to 6 are asked for, so other values in a rule's day list have no effect.
    for (unsigned d = 0; d < 7; ++d) row.active[d] = rule.enabled && runs_on(rule, d);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string_view week_day_label(unsigned day, Language lang) { return WEEK_LABELS[row_of(lang)][day % 7]; }

}  // namespace orvel_nuv::pages::schedules
