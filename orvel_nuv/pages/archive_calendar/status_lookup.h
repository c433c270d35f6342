#pragma once

// Finding a day's records among the loaded archive statuses.

#include <cstdint>
#include <optional>
#include <vector>

#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/pages/archive_calendar/kind_color.h"

namespace orvel_nuv::pages::archive_calendar {

// For each kind in order, its last status (of the month when one is given): a later status of
// the same kind and month replaces an earlier one. Null where the server sent none.
std::vector<const models::ArchiveStatus*> latest_statuses(const std::vector<models::ArchiveStatus>& statuses,
                                                          const std::vector<KindColor>& kinds,
                                                          std::optional<std::uint32_t> month = std::nullopt);

// The day's hours (hourly kind) or records; none without a status or an entry for the day.
const std::vector<std::uint32_t>* day_records(const models::ArchiveStatus* status, std::uint32_t day);

// How many records the status holds for the day.
std::uint32_t day_record_count(const models::ArchiveStatus* status, std::uint32_t day);

}  // namespace orvel_nuv::pages::archive_calendar
