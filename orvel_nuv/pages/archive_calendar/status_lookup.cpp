/*
 * Finds the archive statuses for a list of kinds, then reads one day's records out of a status.
 * Callers get one pointer per kind and pass each with a day to the record lookups, which accept
 * null. The pointers lead into the caller's own vector, so they hold only while it is alive and
 * unchanged.
 */
#include "orvel_nuv/pages/archive_calendar/status_lookup.h"

#include <algorithm>

namespace orvel_nuv::pages::archive_calendar {
namespace {

const models::ArchiveStatus* latest_status(const std::vector<models::ArchiveStatus>& statuses, models::DataKind kind,
                                           std::optional<std::uint32_t> month) {
  const auto matches = [&](const models::ArchiveStatus& s) {
    return s.data_type == kind && (!month || s.month == *month);
  };
  // Searching from the back makes the last match win: of two daily statuses for March the second
  // is returned, even when its day map is empty.
  const auto found = std::find_if(statuses.rbegin(), statuses.rend(), matches);
  return found == statuses.rend() ? nullptr : &*found;
}

}  // namespace

std::vector<const models::ArchiveStatus*> latest_statuses(const std::vector<models::ArchiveStatus>& statuses,
                                                          const std::vector<KindColor>& kinds,
                                                          std::optional<std::uint32_t> month) {
  std::vector<const models::ArchiveStatus*> found;
  found.reserve(kinds.size());
  for (const KindColor& k : kinds) found.push_back(latest_status(statuses, k.kind, month));
  return found;
}

const std::vector<std::uint32_t>* day_records(const models::ArchiveStatus* status, std::uint32_t day) {
  if (!status) return nullptr;
  const auto entry = status->days.find(day);
  return entry == status->days.end() ? nullptr : &entry->second;
}

std::uint32_t day_record_count(const models::ArchiveStatus* status, std::uint32_t day) {
  const std::vector<std::uint32_t>* records = day_records(status, day);
  return records ? static_cast<std::uint32_t>(records->size()) : 0;
}

}  // namespace orvel_nuv::pages::archive_calendar
