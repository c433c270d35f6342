#pragma once

// The editable state of one opened device, shared by the detail view, its actions and the
// screen's windows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/pages/devices/detail/meta_field.h"
#include "qelt2/core/guarded.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

template <class T>
using Signal = qelt2::signal::Signal<T>;

using GroupFlags = std::shared_ptr<const std::vector<Signal<bool>>>;

struct DeviceDetailState {
  DeviceDetailState(const models::Device& device, api::ApiClient api, context::AppCtx app);

  Signal<bool> editing{false};
  Signal<bool> confirm_delete_open{false};
  Signal<bool> add_field_open{false};
  Signal<bool> polling_open{false};
  Signal<bool> summary_open{false};

  Signal<std::string> name{std::string()};
  Signal<std::string> device_type_code{std::string()};
  Signal<std::string> resource_type_code{std::string()};
  Signal<std::string> host{std::string()};
  Signal<std::string> port{std::string()};
  Signal<std::string> modbus_address{std::string()};
  Signal<std::string> serial_number{std::string()};
  Signal<std::string> location{std::string()};
  Signal<bool> enabled{false};
  Signal<Metadata> metadata{Metadata()};
  Signal<std::string> new_field_key{std::string()};
  Signal<std::string> new_field_value{std::string()};

  Signal<std::optional<double>> latitude{std::nullopt};
  Signal<std::optional<double>> longitude{std::nullopt};
  Signal<std::string> facility_name{std::string()};

  Signal<bool> basic_expanded{true};
  Signal<bool> connection_expanded{true};
  Signal<bool> location_expanded{false};
  // One per passport group, in group order.
  GroupFlags group_expanded;
  Signal<bool> custom_expanded{false};
  Signal<bool> info_expanded{false};
  Signal<std::uint32_t> poll_data_version{0};

  // The device as the list last held it: what cancel returns to and a refused save restores.
  Signal<models::Device> saved;
  json::Uuid id;
  api::ApiClient api;
  context::AppCtx app;
};

using SharedDetailState = std::shared_ptr<const DeviceDetailState>;

// A fresh state for the device, every window closed and the fields holding its values.
SharedDetailState make_detail_state(const models::Device& device, api::ApiClient api, context::AppCtx app);

// The edit fields and the working metadata as the device holds them.
void load_device_fields(const DeviceDetailState& state, const models::Device& device);

// The state of the device's open screen, so that a rebuild (a refreshed list, a new language)
// keeps the edits and the open windows; a fresh one when the screen was closed meanwhile. While
// not editing, the fields follow the device as it now stands.
struct OpenedDetail {
  SharedDetailState state;
  // The screen was not open: nothing is known yet of where the device is.
  bool fresh = false;
};
OpenedDetail detail_state_for(const models::Device& device, api::ApiClient api, context::AppCtx app);

// What the device deletion's confirmation works on: its two buttons share one cell under one
// lock.
struct DeleteDeviceCell {
  api::ApiClient api;
  std::optional<json::Uuid> pending;
  qelt2::signal::Signal<context::DeviceList> devices;
  qelt2::signal::Signal<std::optional<json::Uuid>> selected;
  // Told when the server refuses; the device is then put back into the list.
  std::optional<context::NoticeSignal> notice{};
};
using SharedDeleteDevice = std::shared_ptr<qelt2::Guarded<DeleteDeviceCell>>;

// No device is selected any more; from another thread, posted to the UI thread.
void selection_cleared(const Signal<std::optional<json::Uuid>>& selected);

}  // namespace orvel_nuv::pages::devices
