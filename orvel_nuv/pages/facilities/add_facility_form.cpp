/*
 * Holds the actions behind the add-facility window: looking up an address, closing, and creating a
 * facility. The form is a bundle of signals plus a shared lookup counter, and a lookup's reply
 * counts only while the counter still has the number it was started with. Creation shows the
 * facility in the list at once, then closes and clears the form, and lets the server's reply
 * replace the entry or take it out again.
 */
#include "orvel_nuv/pages/facilities/add_facility_form.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/api/facility_calls.h"
#include "orvel_nuv/api/refusal_text.h"
#include "orvel_nuv/config/new_id.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/json/now.h"

namespace orvel_nuv::pages::facilities {

using qelt2::signal::Signal;

namespace {

// Devices can leave the list after being chosen, so ids are checked again at creation: chosen {a,
// b} against a list of {b, c} gives {b}. The order of choice is kept, and a null list gives no
// ids.
std::vector<json::Uuid> known_devices(const std::vector<json::Uuid>& chosen, const models::DeviceList& devices) {
  std::vector<json::Uuid> kept;
  if (!devices) return kept;
  std::ranges::copy_if(chosen, std::back_inserter(kept), [&](const json::Uuid& id) {
    return std::ranges::find(*devices, id, &models::Device::id) != devices->end();
  });
  return kept;
}

models::Facility new_facility(const AddFacilityForm& form, const models::DeviceList& devices) {
  const json::DateTime now = json::now();
  return {.id = json::Uuid::parse(config::new_id()).value_or(json::Uuid{}),
          .name = form.name.get_untracked(),
          .city = form.city.get_untracked(),
          .address = form.address.get_untracked(),
          .lat = form.lat.get_untracked(),
          .lng = form.lng.get_untracked(),
          .linked_device_ids = known_devices(form.linked_devices.get_untracked(), devices),
          .enabled = true,
          .created_at = now,
          .updated_at = now};
}

void clear_form(const AddFacilityForm& form) {
  form.name.set(std::string());
  form.city.set(std::string());
  form.address.set(std::string());
  form.lat.set(std::nullopt);
  form.lng.set(std::nullopt);
  form.linked_devices.set({});
  form.geocode_status.set(std::string());
  // Raised last, so that the rebuild it causes reads fields that are already empty.
  form.resets.update([](std::uint32_t& n) { ++n; });
}

// The list with the facility of `id` replaced by `by`, or dropped when `by` is none.
void replace_facility(const Signal<models::FacilityList>& facilities, const json::Uuid& id,
                      const std::optional<models::Facility>& by) {
  const models::FacilityList before = facilities.get_untracked();
  if (!before) return;
  // The published list is shared and read-only, so a new one is built and set in its place. The
  // entry keeps its position, and an id no longer present leaves the contents unchanged.
  auto after = std::make_shared<std::vector<models::Facility>>();
  for (const models::Facility& f : *before) {
    if (f.id != id) after->push_back(f);
    else if (by) after->push_back(*by);
  }
  facilities.set(std::move(after));
}

}  // namespace

AddFacilityForm make_add_facility_form() {
  return {.name = Signal<std::string>(""),
          .city = Signal<std::string>(""),
          .address = Signal<std::string>(""),
          .lat = Signal<std::optional<double>>(std::nullopt),
          .lng = Signal<std::optional<double>>(std::nullopt),
          .linked_devices = Signal<std::vector<json::Uuid>>({}),
          .geocode_status = Signal<std::string>(""),
          .position = Signal<qelt2::Point>(qelt2::Point{100, 100}),
          .resets = Signal<std::uint32_t>(0),
          .lookup = std::make_shared<std::uint64_t>(0)};
}

std::string geocode_query(const std::string& city, const std::string& address) {
  // City "Астана" and address "Кенесары 1" give "Астана, Кенесары 1"; with one of them empty the
  // other stands alone, without a comma.
  if (!city.empty() && !address.empty()) return city + ", " + address;
  return city.empty() ? address : city;
}

void on_geocode(const AddFacilityForm& form, std::shared_ptr<api::Geocoder> geocoder) {
  std::string query = geocode_query(form.city.get_untracked(), form.address.get_untracked());
  // With nothing to search for, the status and any running lookup stay as they are.
  if (query.empty()) return;
  form.geocode_status.set(std::string(GEOCODE_SEARCHING));
  // Takes a new number for this search. If a second one starts while number 1 is running, the
  // counter becomes 2 and the late reply to 1 is dropped, so it cannot overwrite the newer point.
  const std::uint64_t mine = ++*form.lookup;
  api::geocode_address_task(std::move(geocoder), std::move(query), [form, mine](api::GeocodeResult point) {
    if (*form.lookup != mine) return;
    // The result has two layers: an empty outer one means the service failed, an empty inner one
    // that it found nothing. In both cases the earlier coordinates stay.
    if (!point) return form.geocode_status.set(std::string(GEOCODE_FAILED));
    if (!*point) return form.geocode_status.set(std::string(GEOCODE_NOT_FOUND));
    form.lat.set((*point)->lat);
    form.lng.set((*point)->lon);
    form.geocode_status.set(std::string());
  });
}

void close_add_facility(const AddFacilityForm& form, const Signal<bool>& open) {
  open.set(false);
  // Makes the reply to a running lookup stale, so it cannot move the point after the window has
  // closed.
  ++*form.lookup;
  // That dropped reply would have ended the searching status, so it is ended here. A failed or
  // not-found message stays for the next opening.
  if (form.geocode_status.get_untracked() == GEOCODE_SEARCHING) form.geocode_status.set(std::string());
}

void on_create_facility(const AddFacilityForm& form, const context::AppCtx& app, const api::ApiClient& api) {
  if (form.name.get_untracked().empty()) return;
  // Has to be read out of the form before clear_form empties it.
  models::Facility facility = new_facility(form, app.devices.get_untracked());
  const models::FacilityList before = app.facilities.get_untracked();
  auto after = before ? std::make_shared<std::vector<models::Facility>>(*before)
                      : std::make_shared<std::vector<models::Facility>>();
  after->push_back(facility);
  app.facilities.set(std::move(after));
  // Closing comes before clearing and also cancels a running lookup, whose reply would otherwise
  // put coordinates into the emptied form.
  close_add_facility(form, app.show_add_facility);
  clear_form(form);
  // Copied before the facility is moved into the request; both callbacks find the entry by this
  // id, since the list may have changed by then.
  const json::Uuid id = facility.id;
  api::create_facility_task(
      api, std::move(facility),
      [facilities = app.facilities, id](models::Facility stored) { replace_facility(facilities, id, stored); },
      [facilities = app.facilities, notice = app.notice, id](api::ApiError error) {
        // A refusal takes the entry out again and shows why, but the form has been cleared by then
        // and its input is not restored.
        replace_facility(facilities, id, std::nullopt);
        context::show_notice(notice, context::NoticeKind::Error, "facilities.create_failed", api::refusal_text(error));
      });
}

}  // namespace orvel_nuv::pages::facilities
