#pragma once

// What the day and week charts show, worked out from the rules, the devices and the local
// clock, so that the views only place it.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "qelt2/async_runtime/time_zone.h"

namespace orvel_nuv::pages::schedules {

inline constexpr unsigned MINUTES_PER_DAY = 1440;

// Today on the local calendar, as the day chart's header shows it.
struct DayHeader {
  std::string date;     // "14 декабря", "December 14"
  std::string weekday;  // "воскресенье"
  unsigned weekday_index = 0;  // 0 Monday to 6 Sunday
  unsigned hour = 0;
  // Minutes since local midnight over the minutes of a day.
  float now_fraction = 0;
  bool operator==(const DayHeader&) const = default;
};
DayHeader day_header(std::chrono::system_clock::time_point now, const qelt2::async_runtime::TimeZone& zone,
                     i18n::Language lang);

// One poll window: start and width as fractions of the day.
struct DayBar {
  float x = 0;
  float w = 0;
  std::string label;
  bool operator==(const DayBar&) const = default;
};

struct DayRow {
  json::Uuid id;
  std::string name;
  std::string summary;
  std::string_view bar_class;
  std::string_view dot_class;
  bool disabled = false;
  std::vector<DayBar> bars;
  // Set for a rule repeated within the hour: one striped bar across the day instead of `bars`.
  std::optional<std::string> continuous_label;
  bool operator==(const DayRow&) const = default;
};

// The rules that run on the weekday (0 Monday), in list order; colours and unnamed rules are
// numbered by their place in the whole list.
std::vector<DayRow> day_rows(const std::vector<models::PollSchedule>& rules,
                             const std::vector<models::Device>& devices, unsigned weekday, i18n::Language lang);

struct WeekRow {
  json::Uuid id;
  std::string name;
  std::string summary;
  std::string_view dot_class;
  std::string_view cell_class;
  // Monday first; a disabled rule is active on no day.
  std::array<bool, 7> active{};
  std::string time;
  bool operator==(const WeekRow&) const = default;
};
std::vector<WeekRow> week_rows(const std::vector<models::PollSchedule>& rules,
                               const std::vector<models::Device>& devices, i18n::Language lang);

// No day list means every day.
bool runs_on(const models::PollSchedule& rule, unsigned weekday);

// The repetition as a rule's summary names it ("каждые 2ч", "every 30s"); none for 0.
std::optional<std::string> interval_word(std::uint64_t interval_secs, i18n::Language lang);

// The minute of the day a rule starts at; what does not read counts as 0, values are capped.
unsigned start_minute(const std::optional<std::string>& time_of_day);

// The week chart's day labels, Monday first.
std::string_view week_day_label(unsigned day, i18n::Language lang);

}  // namespace orvel_nuv::pages::schedules
