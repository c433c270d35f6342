#include "orvel_nuv/pages/dashboard/event_lists.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::pages::dashboard {

namespace {

bool is_ok(const models::Reading& r) { return r.status.kind == models::PollStatus::Kind::Ok; }

using DeviceSet = std::unordered_set<json::Uuid, models::UuidHash>;

// The devices with an ok reading inside the window.
DeviceSet read_devices(const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  const json::DateTime cutoff = window_cutoff(window_secs);
  DeviceSet read;
  for (const models::Reading& r : readings)
    if (is_ok(r) && r.timestamp > cutoff) read.insert(r.device_id);
  return read;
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

bool newest_reading_first(const models::Reading& a, const models::Reading& b) { return a.timestamp > b.timestamp; }

json::DateTime window_cutoff(std::uint64_t window_secs) {
  const json::DateTime now = json::now();
  const std::int64_t earliest = json::days_from_civil(json::DateTime::MIN_YEAR, 1, 1) * 86400;
  const std::int64_t now_secs = now.seconds.time_since_epoch().count();
  if (window_secs >= static_cast<std::uint64_t>(now_secs - earliest)) {
    return {std::chrono::sys_seconds{std::chrono::seconds{earliest}}, 0};
  }
  return {now.seconds - std::chrono::seconds{static_cast<std::int64_t>(window_secs)}, now.nanos};
}

std::vector<DeviceEvent> derive_recent_events(const std::vector<models::Reading>& readings, std::size_t count) {
  std::vector<const models::Reading*> all;
  all.reserve(readings.size());
  for (const models::Reading& r : readings) all.push_back(&r);
  std::vector<DeviceEvent> events = newest_first(std::move(all));
  if (events.size() > count) events.resize(count);
  return events;
}

std::vector<DeviceEvent> derive_fault_events(const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  const json::DateTime cutoff = window_cutoff(window_secs);
  // Each device's kept reading; devices keep the order of their first fault, so equal instants
  // come out stably.
  std::vector<const models::Reading*> latest;
  std::unordered_map<json::Uuid, std::size_t, models::UuidHash> place;
  for (const models::Reading& r : readings) {
    if (is_ok(r) || !(r.timestamp > cutoff)) continue;
    const auto [at, first] = place.try_emplace(r.device_id, latest.size());
    if (first) {
      latest.push_back(&r);
    } else if (r.timestamp > latest[at->second]->timestamp) {
      latest[at->second] = &r;
    }
  }
  return newest_first(std::move(latest));
}

std::size_t fault_device_count(const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  const json::DateTime cutoff = window_cutoff(window_secs);
  DeviceSet faulty;
  for (const models::Reading& r : readings)
    if (!is_ok(r) && r.timestamp > cutoff) faulty.insert(r.device_id);
  return faulty.size();
}

std::vector<json::Uuid> unread_device_ids(const std::vector<models::Device>& devices,
                                          const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  const DeviceSet read = read_devices(readings, window_secs);
  std::vector<json::Uuid> unread;
  for (const models::Device& d : devices)
    if (!read.contains(d.id)) unread.push_back(d.id);
  return unread;
}

std::size_t unread_device_count(const std::vector<models::Device>& devices,
                                const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  const DeviceSet read = read_devices(readings, window_secs);
  return static_cast<std::size_t>(
      std::ranges::count_if(devices, [&](const models::Device& d) { return !read.contains(d.id); }));
}

LastOkTimes last_ok_times(const std::vector<models::Reading>& readings) {
  LastOkTimes times;
  times.reserve(readings.size() / 2);
  for (const models::Reading& r : readings) {
    if (!is_ok(r)) continue;
    const auto [at, first] = times.try_emplace(r.device_id, r.timestamp);
    if (!first && r.timestamp > at->second) at->second = r.timestamp;
  }
  return times;
}

}  // namespace orvel_nuv::pages::dashboard
