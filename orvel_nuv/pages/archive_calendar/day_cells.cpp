/*
 * Turns the archive statuses of a month into one list of bars per day. The latest status of each
 * kind is looked up once, then each day walks the kinds in order and appends its bars, so bar
 * positions are the same on every day.
 */
#include "orvel_nuv/pages/archive_calendar/day_cells.h"

#include <algorithm>
#include <cmath>

#include "orvel_nuv/pages/archive_calendar/status_lookup.h"
#include "qelt2/widgets/pickers/calendar.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

using models::DataKind;

constexpr std::uint32_t kHours = 24;

// Pushes all 24 bars whether or not the hour exists, since later bars are found by position. A
// null list gives 24 empty bars; the list {7} fills only the eighth.
void add_hour_bars(std::vector<SlotCell>& cells, const KindColor& kind, const std::vector<std::uint32_t>* hours) {
  for (std::uint32_t hour = 0; hour < kHours; ++hour) {
    const bool present = hours && std::ranges::find(*hours, hour) != hours->end();
    cells.push_back({.is_hour = true,
                     .hour = hour,
                     .color = kind.color,
                     .value = present ? 1.0f : 0.0f,
                     .count = present ? 1u : 0u,
                     .kind = kind.kind});
  }
}

// The statuses in found run parallel to kinds: index k means the same kind in both.
DayCells archive_coverage_by_day(const std::vector<KindColor>& kinds,
                                 const std::vector<const models::ArchiveStatus*>& found, std::uint32_t day) {
  DayCells out{.day = day, .cells = {}};
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (kinds[k].kind == DataKind::Hourly) {
      add_hour_bars(out.cells, kinds[k], day_records(found[k], day));
      continue;
    }
    // The fill is capped at one while the count is kept: 3 records give value 1 and count 3.
    const std::uint32_t count = day_record_count(found[k], day);
    out.cells.push_back({.color = kinds[k].color,
                         .value = std::fmin(static_cast<float>(count), 1.0f),
                         .count = count,
                         .kind = kinds[k].kind});
  }
  return out;
}

}  // namespace

// Must agree with the number of bars archive_coverage_by_day appends. Hourly with two other kinds
// gives 24 + 1 + 1 = 26.
std::size_t slots_per_day(const std::vector<KindColor>& kinds) {
  std::size_t slots = 0;
  for (const KindColor& k : kinds) slots += k.kind == DataKind::Hourly ? kHours : 1;
  return slots;
}

std::vector<DayCells> month_day_cells(const std::vector<models::ArchiveStatus>& statuses,
                                      const std::vector<KindColor>& kinds, std::int32_t year, std::uint32_t month) {
  const std::vector<const models::ArchiveStatus*> found = latest_statuses(statuses, kinds);
  const std::uint32_t days = qelt2::widgets::pickers::days_in_month(year, month);
  std::vector<DayCells> out;
  out.reserve(days);
  // Day d lands at index d - 1, which the grid relies on when it looks up a hit.
  for (std::uint32_t day = 1; day <= days; ++day) out.push_back(archive_coverage_by_day(kinds, found, day));
  return out;
}

}  // namespace orvel_nuv::pages::archive_calendar
