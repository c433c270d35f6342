#pragma once

// The add-facility dialog's input and its two actions. The form lasts as long as the window's
// layout, so what was typed stays between openings until a facility is created.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/geocoder.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/uuid.h"
#include "qelt2/core/geometry.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::facilities {

inline constexpr std::string_view GEOCODE_SEARCHING = "searching";
inline constexpr std::string_view GEOCODE_NOT_FOUND = "not_found";
inline constexpr std::string_view GEOCODE_FAILED = "failed";

struct AddFacilityForm {
  qelt2::signal::Signal<std::string> name;
  qelt2::signal::Signal<std::string> city;
  qelt2::signal::Signal<std::string> address;
  qelt2::signal::Signal<std::optional<double>> lat;
  qelt2::signal::Signal<std::optional<double>> lng;
  // By id, so that a change of the device list never links another device.
  qelt2::signal::Signal<std::vector<json::Uuid>> linked_devices;
  // "searching", "not_found", "failed" or empty.
  qelt2::signal::Signal<std::string> geocode_status;
  qelt2::signal::Signal<qelt2::Point> position;
  // Bumped when the form is emptied. The text fields read their texts without tracking, so
  // that typing never rebuilds the field being typed in; this redraws them with the new texts.
  qelt2::signal::Signal<std::uint32_t> resets;
  // Bumped by every lookup, close and creation: only the answer to the newest lookup of the
  // open form is applied. Touched on the UI thread only.
  std::shared_ptr<std::uint64_t> lookup;
};

AddFacilityForm make_add_facility_form();

// The lookup query: "city, address", or the one that is there; empty when both are empty.
std::string geocode_query(const std::string& city, const std::string& address);

// Looks the city and address up; a found point sets the coordinates, none or a service that
// gave no answer says so and keeps them. Both empty: nothing happens.
void on_geocode(const AddFacilityForm& form, std::shared_ptr<api::Geocoder> geocoder);

// Closes the window keeping the input; a lookup under way is forgotten.
void close_add_facility(const AddFacilityForm& form, const qelt2::signal::Signal<bool>& open);

// With a name: adds the facility to the list at once, closes and empties the form and sends it
// to the server. The server's record then replaces it; a refusal removes it and is shown.
void on_create_facility(const AddFacilityForm& form, const context::AppCtx& app, const api::ApiClient& api);

}  // namespace orvel_nuv::pages::facilities
