#pragma once

// What the dashboard's events map shows: where each device stands, which devices the search
// names, and the markers of both and of the readings just received.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "qelt2/widgets/map/map_marker.h"

namespace orvel_nuv::pages::dashboard {

using LatLng = std::pair<double, double>;
using DevicePositions = std::unordered_map<json::Uuid, LatLng, models::UuidHash>;

// Each device linked by a facility with both coordinates, at the last such facility's place.
DevicePositions device_positions(const std::vector<models::Facility>& facilities);

// The name, or the location, holds the lower-cased query.
bool device_matches_query(const models::Device& device, std::string_view lower_query);

// The readings stamped strictly after now less the window, in list order.
std::vector<const models::Reading*> readings_since(const std::vector<models::Reading>& readings,
                                                   std::uint64_t window_secs);

struct MapStart {
  double lat = 0;
  double lng = 0;
  std::uint8_t zoom = 0;
  bool operator==(const MapStart&) const = default;
};

// The mean of the placed devices at zoom 12, else the home region at zoom 11.
MapStart initial_map_view(const DevicePositions& positions);

// One event on the map: the reading it shows.
struct EventKey {
  json::Uuid device_id;
  json::DateTime timestamp;
  models::DataKind data_type = models::DataKind::Current;
  auto operator<=>(const EventKey&) const = default;
};

// When each event marker of the last list appeared. A list built again keeps them, so an
// event grows in once, also when its age reads 0 at every build (a reading stamped ahead of
// the clock).
using EventAppearances = std::map<EventKey, qelt2::widgets::map::MapMarker::Instant>;

// The search markers of the placed devices the query names (trimmed, lower-cased, at least two
// characters), then a marker for each reading of the events window whose device is placed; an
// event marker appears at the reading's time, or when `appearances` has it, then, and goes when
// the window has passed it. `appearances` is left holding this list's events.
std::vector<qelt2::widgets::map::MapMarker> events_map_markers(const std::vector<models::Device>& devices,
                                                               const DevicePositions& positions,
                                                               const std::vector<models::Reading>& readings,
                                                               std::string_view search_query,
                                                               std::uint64_t events_window_secs,
                                                               EventAppearances& appearances);

// The devices no facility places, in list order.
std::vector<const models::Device*> devices_without_position(const std::vector<models::Device>& devices,
                                                            const DevicePositions& positions);

}  // namespace orvel_nuv::pages::dashboard
