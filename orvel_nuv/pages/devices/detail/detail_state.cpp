/*
 * Creates the state behind an opened device screen, fills its edit fields from a device record and
 * decides whether a rebuilt page keeps that state. The state is shared as const, yet its signals
 * can still be set through it. The saved record and the edit fields are separate: a refreshed
 * device updates the record at once, but the fields only while nobody is editing.
 */
#include "orvel_nuv/pages/devices/detail/detail_state.h"

#include <utility>
#include <variant>

#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/pages/devices/detail/field_groups.h"

namespace orvel_nuv::pages::devices {
using qelt2::signal::Signal;
using components::device_looks::device_type_code;

namespace {

// Makes one flag for each entry of FIELD_GROUPS, at the same index; the connection group starts
// open and the others closed.
GroupFlags initial_group_flags() {
  auto flags = std::make_shared<std::vector<Signal<bool>>>();
  for (std::size_t i = 0; i < FIELD_GROUPS.size(); ++i) flags->emplace_back(FIELD_GROUPS[i].title_key == CONNECTION_GROUP);
  return flags;
}

std::string resource_code(models::ResourceType resource) {
  // The enum value is used as an index, so the order of CODES must match the order of the
  // enumerators.
  return std::string(json::CodeSet<models::ResourceType>::CODES[static_cast<std::size_t>(resource)]);
}

}  // namespace

// The poll state is built from the members id, api and app and from two of the signals, so poll
// must stay declared after them: members are initialised in declaration order. The parameters have
// been moved from by then.
DeviceDetailState::DeviceDetailState(const models::Device& device, api::ApiClient api_in, context::AppCtx app_in)
    : group_expanded(initial_group_flags()),
      saved(device),
      id(device.id),
      api(std::move(api_in)),
      app(std::move(app_in)),
      poll(polling::make_poll_state({.device_id = id,
                                     .api = api,
                                     .language = app.language,
                                     .settings = app.settings,
                                     .notice = app.notice,
                                     .open = polling_open,
                                     .data_version = poll_data_version})) {
  load_device_fields(*this, device);
}

void load_device_fields(const DeviceDetailState& state, const models::Device& device) {
  state.name.set(device.name);
  state.device_type_code.set(device_type_code(device.device_type));
  state.resource_type_code.set(resource_code(device.resource_type));
  if (const auto* client = std::get_if<models::ClientConnection>(&device.connection)) {
    state.host.set(client->host);
    state.port.set(std::to_string(client->port));
  } else {
    // A listening device has no host; the text is cleared so that one loaded earlier does not
    // remain.
    state.host.set(std::string());
    state.port.set(std::to_string(std::get<models::ServerConnection>(device.connection).listen_port));
  }
  state.modbus_address.set(std::to_string(device.modbus_address));
  state.serial_number.set(device.serial_number.value_or(std::string()));
  state.location.set(device.location.value_or(std::string()));
  state.enabled.set(device.enabled);
  state.metadata.set(device.metadata);
}

SharedDetailState make_detail_state(const models::Device& device, api::ApiClient api, context::AppCtx app) {
  return std::make_shared<const DeviceDetailState>(device, std::move(api), std::move(app));
}

OpenedDetail detail_state_for(DetailSlot& slot, const models::Device& device, api::ApiClient api, context::AppCtx app) {
  // For the same device the existing state is kept along with its own api and app; the ones passed
  // in are not used.
  if (slot.state && slot.state->id == device.id) {
    slot.state->saved.set(device);
    // During editing the typed texts stay, while the saved record above is already the new one, so
    // cancelling shows the refreshed values.
    if (!slot.state->editing.get_untracked()) load_device_fields(*slot.state, device);
    return {slot.state, false};
  }
  // A different device, or an empty slot, gets a new state, so edits and open windows do not carry
  // over from one device to another.
  slot.state = make_detail_state(device, std::move(api), std::move(app));
  return {slot.state, true};
}

void selection_cleared(const Signal<std::optional<json::Uuid>>& selected) { selected.set_anywhere(std::nullopt); }

}  // namespace orvel_nuv::pages::devices
