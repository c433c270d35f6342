#include "orvel_nuv/pages/dashboard/event_lists.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::pages::dashboard {

namespace {

using components::callbacks::newest_reading_first;

// Now less the window, but never before the first instant a date-time can hold.
json::DateTime fault_cutoff(std::uint64_t window_secs) {
  const json::DateTime now = json::now();
  const std::int64_t earliest = json::days_from_civil(json::DateTime::MIN_YEAR, 1, 1) * 86400;
  const std::int64_t now_secs = now.seconds.time_since_epoch().count();
  if (window_secs >= static_cast<std::uint64_t>(now_secs - earliest)) {
    return {std::chrono::sys_seconds{std::chrono::seconds{earliest}}, 0};
  }
  return {now.seconds - std::chrono::seconds{static_cast<std::int64_t>(window_secs)}, now.nanos};
}

// The readings pointed to, newest first, as rows.
std::vector<DeviceEvent> newest_first(std::vector<const models::Reading*> picked) {
  std::ranges::stable_sort(
      picked, [](const models::Reading* a, const models::Reading* b) { return newest_reading_first(*a, *b); });
  std::vector<DeviceEvent> events;
  events.reserve(picked.size());
  for (const models::Reading* r : picked) events.push_back({r->device_id, *r});
  return events;
}

}  // namespace

std::vector<DeviceEvent> derive_recent_events(const std::vector<models::Reading>& readings, std::size_t count) {
  std::vector<const models::Reading*> all;
  all.reserve(readings.size());
  for (const models::Reading& r : readings) all.push_back(&r);
  std::vector<DeviceEvent> events = newest_first(std::move(all));
  if (events.size() > count) events.resize(count);
  return events;
}

std::vector<DeviceEvent> derive_fault_events(const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  const json::DateTime cutoff = fault_cutoff(window_secs);
  // Each device's kept reading; devices keep the order of their first fault, so equal instants
  // come out stably.
  std::vector<const models::Reading*> latest;
  std::unordered_map<json::Uuid, std::size_t, models::UuidHash> place;
  for (const models::Reading& r : readings) {
    if (r.status.kind == models::PollStatus::Kind::Ok || !(r.timestamp > cutoff)) continue;
    const auto [at, first] = place.try_emplace(r.device_id, latest.size());
    if (first) {
      latest.push_back(&r);
    } else if (r.timestamp > latest[at->second]->timestamp) {
      latest[at->second] = &r;
    }
  }
  return newest_first(std::move(latest));
}

}  // namespace orvel_nuv::pages::dashboard
