/*
 * Finds where a device stands and writes the result into the signals of its state. A facility that
 * lists the device is asked first, and its own coordinates end the search at once; otherwise an
 * address goes to the geocoder, whose answer arrives through a callback.
 */
#include "orvel_nuv/pages/devices/detail/device_place_loader.h"

#include <algorithm>

#include "orvel_nuv/api/geocoder.h"
#include "orvel_nuv/models/device_texts.h"

namespace orvel_nuv::pages::devices {

namespace {

// The first facility that lists the device wins. The pointer refers into the list, so it is valid
// only while that list lives; a list that is not there gives null.
const models::Facility* facility_of(const json::Uuid& device, const models::FacilityList& facilities) {
  if (!facilities) return nullptr;
  const auto found = std::ranges::find_if(
      *facilities, [&device](const models::Facility& f) { return std::ranges::find(f.linked_device_ids, device) != f.linked_device_ids.end(); });
  return found == facilities->end() ? nullptr : &*found;
}

}  // namespace

// The device's own address counts only when there is no facility. A facility with neither city nor
// address gives an empty query, and so no lookup.
std::string device_place_query(const models::Device& device, const models::Facility* facility) {
  if (!facility) return models::device_address_text(device);
  if (!facility->city.empty() && !facility->address.empty()) return facility->city + ", " + facility->address;
  return facility->city.empty() ? facility->address : facility->city;
}

void locate_device(const DeviceDetailState& state, const models::Device& device, const models::FacilityList& facilities) {
  const models::Facility* facility = facility_of(device.id, facilities);
  if (facility) {
    // Set before the coordinates are checked, so the name shows even when the place is unknown.
    state.facility_name.set(facility->name);
    // Both halves are needed; with only one of them the address is looked up instead.
    if (facility->lat && facility->lng) {
      state.latitude.set(facility->lat);
      state.longitude.set(facility->lng);
      return;
    }
  }
  std::string query = device_place_query(device, facility);
  if (query.empty() || !state.app.geocoder) return;
  api::device_geocode_task(state.app.geocoder, std::move(query),
                           [latitude = state.latitude, longitude = state.longitude](api::GeoPoint point) {
                             latitude.set(point.lat);
                             longitude.set(point.lon);
                           });
}

}  // namespace orvel_nuv::pages::devices
