#pragma once

// The bars of the month grid's day cards: 24 hour bars for the hourly kind, one bar for each
// other enabled kind, in the order of the kinds.

#include <cstdint>
#include <vector>

#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/pages/archive_calendar/kind_color.h"

namespace orvel_nuv::pages::archive_calendar {

struct SlotCell {
  bool is_hour = false;
  std::uint32_t hour = 0;  // hour bars only
  qelt2::Color color{};
  // The filled share: an hour is there or not; a day bar is full with one record.
  float value = 0;
  // Hour bar: 1 when the hour is there; day bar: the day's records.
  std::uint32_t count = 0;
  std::uint32_t expected = 1;
  models::DataKind kind = models::DataKind::Hourly;
  bool operator==(const SlotCell&) const = default;
};

struct DayCells {
  std::uint32_t day = 1;
  std::vector<SlotCell> cells;
  bool operator==(const DayCells&) const = default;
};

// Bars per day for the kinds.
std::size_t slots_per_day(const std::vector<KindColor>& kinds);

// The bars of every day of the month, day 1 first. The statuses are taken as the shown month's:
// their own year and month are not looked at, and a later status of a kind replaces an earlier.
std::vector<DayCells> month_day_cells(const std::vector<models::ArchiveStatus>& statuses,
                                      const std::vector<KindColor>& kinds, std::int32_t year, std::uint32_t month);

}  // namespace orvel_nuv::pages::archive_calendar
