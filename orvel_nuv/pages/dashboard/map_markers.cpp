/*
 * Turns devices, facilities and readings into map markers. device_positions first reduces the
 * facilities to one place per device, and the other functions take that table, so a device without
 * an entry gets no marker of either kind. events_map_markers puts search markers first and event
 * markers after them. The caller keeps the EventAppearances between builds: each build reads the
 * old one and then replaces it.
 */
#include "orvel_nuv/pages/dashboard/map_markers.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "orvel_nuv/context/map_home.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/dashboard/event_lists.h"
#include "orvel_nuv/pages/dashboard/summary_counts.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::pages::dashboard {

namespace {

using qelt2::widgets::map::MapMarker;

constexpr std::string_view FAULT_COLOUR = "#EF4444";

// Uses the table that also orders the cards and colours the ring, so a marker matches its kind's
// slice.
qelt2::Color resource_colour(models::ResourceType kind) {
  const auto found = std::ranges::find(DASHBOARD_RESOURCES, kind, &DashboardResource::kind);
  return qelt2::Color::from_hex(found->chart_colour);
}

// Carries the device name as label and sets no appear or remove instant, unlike an event marker.
MapMarker search_marker(const models::Device& device, const LatLng& at) {
  return {.label = device.name,
          .animation = std::chrono::milliseconds(400),
          .lat = at.first,
          .lon = at.second,
          .color = resource_colour(device.resource_type),
          .size = 12};
}

// The clocks of one marker list, and the events window.
struct MarkerTimes {
  json::DateTime now;
  MapMarker::Instant mono;
  std::int64_t window_secs = 0;
};

// Shown from the reading's time, or from when it first appeared, for what is left of the window
// after the reading's time.
MapMarker event_marker(const models::Device& device, const LatLng& at, const models::Reading& reading,
                       const MarkerTimes& times, std::optional<MapMarker::Instant> appeared) {
  // The age comes from the wall clock, since readings carry wall time, while the marker's instants
  // are on the runtime clock. With a 10 s window, a reading aged 3 s is added at mono - 3 s and
  // removed at mono + 7 s. A reading stamped ahead of the clock counts as age 0.
  const std::int64_t age = std::max<std::int64_t>((times.now.seconds - reading.timestamp.seconds).count(), 0);
  const std::int64_t left = std::max<std::int64_t>(times.window_secs - age, 0);
  const bool ok = reading.status.kind == models::PollStatus::Kind::Ok;
  return {.animation = std::chrono::milliseconds(500),
          .added_at = appeared.value_or(times.mono - std::chrono::seconds(age)),
          .removed_at = times.mono + std::chrono::seconds(left),
          .lat = at.first,
          .lon = at.second,
          .color = ok ? resource_colour(device.resource_type) : qelt2::Color::from_hex(FAULT_COLOUR),
          .size = 16,
          .pulse = !ok};
}

}  // namespace

DevicePositions device_positions(const std::vector<models::Facility>& facilities) {
  DevicePositions positions;
  for (const models::Facility& f : facilities) {
    // One missing coordinate is enough to skip the facility, so it can't displace a place set by
    // an earlier one.
    if (!f.lat || !f.lng) continue;
    for (const json::Uuid& id : f.linked_device_ids) positions.insert_or_assign(id, LatLng{*f.lat, *f.lng});
  }
  return positions;
}

// The query must already be lower case, because only the device's texts are lowered here. An empty
// query matches every device; the length test in events_map_markers keeps that from happening.
bool device_matches_query(const models::Device& device, std::string_view lower_query) {
  if (qelt2::unicode::to_lower(device.name).find(lower_query) != std::string::npos) return true;
  return device.location && qelt2::unicode::to_lower(*device.location).find(lower_query) != std::string::npos;
}

// The pointers lead into the caller's vector, so they hold only while it lives and isn't changed.
std::vector<const models::Reading*> readings_since(const std::vector<models::Reading>& readings,
                                                   std::uint64_t window_secs) {
  const json::DateTime cutoff = window_cutoff(window_secs);
  std::vector<const models::Reading*> recent;
  for (const models::Reading& r : readings)
    if (r.timestamp > cutoff) recent.push_back(&r);
  return recent;
}

MapStart initial_map_view(const DevicePositions& positions) {
  // Returning here also keeps the mean below from dividing by zero.
  if (positions.empty()) return {context::MAP_HOME.lat, context::MAP_HOME.lon, 11};
  double lat = 0;
  double lng = 0;
  // Each device weighs the same, so a facility pulls the centre by its number of devices: two at
  // latitude 51 and one at 54 give 52.
  for (const auto& [id, at] : positions) lat += at.first, lng += at.second;
  const auto n = static_cast<double>(positions.size());
  return {lat / n, lng / n, 12};
}

std::vector<MapMarker> events_map_markers(const std::vector<models::Device>& devices, const DevicePositions& positions,
                                          const std::vector<models::Reading>& readings, std::string_view search_query,
                                          std::uint64_t events_window_secs, EventAppearances& appearances) {
  std::vector<MapMarker> markers;
  const std::string query = qelt2::unicode::to_lower(qelt2::unicode::trim(search_query));
  // Characters are counted, not bytes: one Cyrillic letter takes two bytes in UTF-8 and would
  // otherwise pass as a query.
  if (qelt2::utf8::char_count(query) >= 2) {
    for (const models::Device& d : devices) {
      const auto at = positions.find(d.id);
      if (at != positions.end() && device_matches_query(d, query)) markers.push_back(search_marker(d, at->second));
    }
  }
  // Both clocks are read once, so all event markers of this list share one pair of instants. The
  // window is capped before the cast so that it can't turn negative.
  const MarkerTimes times{json::now(), qelt2::async_runtime::runtime_clock().now(),
                          static_cast<std::int64_t>(std::min<std::uint64_t>(events_window_secs, INT64_MAX))};
  // Filled apart from `appearances`, which the loop still searches. Swapping it in at the end
  // drops the events that are no longer listed.
  EventAppearances shown;
  for (const models::Reading* r : readings_since(readings, events_window_secs)) {
    const auto device = std::ranges::find(devices, r->device_id, &models::Device::id);
    if (device == devices.end()) continue;
    const auto at = positions.find(device->id);
    if (at == positions.end()) continue;
    const EventKey key{r->device_id, r->timestamp, r->data_type};
    const auto known = appearances.find(key);
    markers.push_back(event_marker(*device, at->second, *r, times,
                                   known != appearances.end() ? std::optional(known->second) : std::nullopt));
    // Stores the instant the marker really got, whether remembered or just computed, so the next
    // build finds the same one.
    shown.insert_or_assign(key, *markers.back().added_at);
  }
  appearances = std::move(shown);
  return markers;
}

std::vector<const models::Device*> devices_without_position(const std::vector<models::Device>& devices,
                                                            const DevicePositions& positions) {
  std::vector<const models::Device*> missing;
  for (const models::Device& d : devices)
    if (!positions.contains(d.id)) missing.push_back(&d);
  return missing;
}

}  // namespace orvel_nuv::pages::dashboard
