#pragma once

// The add-device form's state and its submission: the device is shown in the list at once and
// sent to the server; one the server refuses leaves the list again, with a notice saying why.

#include <string>

#include "orvel_nuv/api/api_error.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

// The form's texts, as typed.
struct AddDeviceTexts {
  std::string name;
  std::string model = "karat307";
  std::string resource = "heating";
  std::string host = "10.100.10.1";
  std::string port = "9999";
  std::string modbus_address = "1";
  std::string serial_number;
  std::string location;
};

// One signal per text, kept for the life of the window so reopening shows what was left.
struct AddDeviceFields {
  using Text = qelt2::signal::Signal<std::string>;
  Text name, model, resource, host, port, modbus_address, serial_number, location;

  static AddDeviceFields create(const AddDeviceTexts& initial = {});
  AddDeviceTexts texts() const;
};

// The enabled device the texts describe, created and updated at `now`: a port or Modbus address
// that does not read as a number in range is 9999 or 1; empty optional texts are none.
models::Device device_from_texts(const AddDeviceTexts& texts, json::Uuid id, json::DateTime now);

// Whether the name holds anything but white space.
bool names_a_device(std::string_view name);

// The create button: with a name, lists the new device, closes the window, empties the name,
// serial number and location, and asks the server to create it.
void submit_add_device(const AddDeviceFields& fields, const context::AppCtx& app, const api::ApiClient& api);

// A device the server refused to create leaves the list.
void forget_refused_device(const context::AppCtx& app, const json::Uuid& id);

}  // namespace orvel_nuv::pages::devices
