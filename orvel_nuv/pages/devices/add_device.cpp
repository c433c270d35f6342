/*
 * Builds a device from the form's texts and submits it optimistically. A submission reads the
 * fields once, puts the device in the shared list, closes the window and then starts the server
 * call. If the server refuses, the callback takes the device out again by its id.
 */
#include "orvel_nuv/pages/devices/add_device.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/context/refusal_notice.h"
#include "orvel_nuv/config/new_id.h"
#include "orvel_nuv/json/code.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/pages/devices/form_values.h"
#include "qelt2/core/unicode.h"

namespace orvel_nuv::pages::devices {
using components::device_looks::device_type_from_code;

namespace {

// Used when the text does not read as a number in range: port 65536 gives 9999 and Modbus address
// 256 gives 1. A 0 does read as a number and is kept.
constexpr std::uint16_t DEFAULT_PORT = 9999;
constexpr std::uint8_t DEFAULT_MODBUS_ADDRESS = 1;

}  // namespace

AddDeviceFields AddDeviceFields::create(const AddDeviceTexts& initial) {
  return {Text(initial.name), Text(initial.model),          Text(initial.resource),      Text(initial.host),
          Text(initial.port), Text(initial.modbus_address), Text(initial.serial_number), Text(initial.location)};
}

// Untracked reads, so taking this snapshot subscribes no reactive block to the fields.
AddDeviceTexts AddDeviceFields::texts() const {
  return {name.get_untracked(),          model.get_untracked(),   resource.get_untracked(),
          host.get_untracked(),          port.get_untracked(),    modbus_address.get_untracked(),
          serial_number.get_untracked(), location.get_untracked()};
}

models::Device device_from_texts(const AddDeviceTexts& texts, json::Uuid id, json::DateTime now) {
  models::Device device;
  device.id = id;
  device.name = texts.name;
  device.device_type = device_type_from_code(texts.model);
  device.resource_type = resource_from_code(texts.resource);
  device.connection = models::ClientConnection{texts.host, read_number_or(texts.port, DEFAULT_PORT)};
  device.modbus_address = read_number_or(texts.modbus_address, DEFAULT_MODBUS_ADDRESS);
  device.serial_number = unless_empty(texts.serial_number);
  device.location = unless_empty(texts.location);
  device.enabled = true;
  device.created_at = now;
  device.updated_at = now;
  return device;
}

// The name is trimmed for this test alone; device_from_texts stores it as typed, outer spaces
// included.
bool names_a_device(std::string_view name) { return !qelt2::unicode::trim(name).empty(); }

void submit_add_device(const AddDeviceFields& fields, const context::AppCtx& app, const api::ApiClient& api) {
  const AddDeviceTexts texts = fields.texts();
  if (!names_a_device(texts.name)) return;
  const auto id = json::Uuid::parse(config::new_id());
  if (!id) return;
  models::Device device = device_from_texts(texts, *id, json::now());
  const context::DeviceList current = app.devices.get_untracked();
  // The list is changed by copy: holders of the old pointer keep an unchanged list, and the signal
  // receives a new one.
  auto grown = std::make_shared<std::vector<models::Device>>(*current);
  grown->push_back(device);
  app.devices.set(std::move(grown));
  app.show_add_device.set(false);
  // The emptied name also stops a second click, which then fails the name check. Model, resource,
  // address and port stay for entering a similar device.
  for (const AddDeviceFields::Text& cleared : {fields.name, fields.serial_number, fields.location}) cleared.set("");
  // The id is captured separately because the device itself is moved into the call.
  api::create_device_task(api, std::move(device), context::refusal_notice(app.notice, "failure.device_create", [app, id = *id] {
                                                    forget_refused_device(app, id);
                                                  }));
}

void forget_refused_device(const context::AppCtx& app, const json::Uuid& id) {
  const context::DeviceList current = app.devices.get_untracked();
  auto kept = std::make_shared<std::vector<models::Device>>(*current);
  std::erase_if(*kept, [&id](const models::Device& device) { return device.id == id; });
  // Sets the signal only if something was removed, so an id already gone from the list causes no
  // update.
  if (kept->size() != current->size()) app.devices.set(std::move(kept));
}

}  // namespace orvel_nuv::pages::devices
