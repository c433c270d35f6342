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
#include "orvel_nuv/pages/polling/polling_window.h"
#include "qelt2/core/guarded.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

using GroupFlags = std::shared_ptr<const std::vector<qelt2::signal::Signal<bool>>>;

struct DeviceDetailState {
  DeviceDetailState(const models::Device& device, api::ApiClient api, context::AppCtx app);

  qelt2::signal::Signal<bool> editing{false};
  qelt2::signal::Signal<bool> confirm_delete_open{false};
  qelt2::signal::Signal<bool> add_field_open{false};
  qelt2::signal::Signal<bool> polling_open{false};
  qelt2::signal::Signal<bool> summary_open{false};

  qelt2::signal::Signal<std::string> name{std::string()};
  qelt2::signal::Signal<std::string> device_type_code{std::string()};
  qelt2::signal::Signal<std::string> resource_type_code{std::string()};
  qelt2::signal::Signal<std::string> host{std::string()};
  qelt2::signal::Signal<std::string> port{std::string()};
  qelt2::signal::Signal<std::string> modbus_address{std::string()};
  qelt2::signal::Signal<std::string> serial_number{std::string()};
  qelt2::signal::Signal<std::string> location{std::string()};
  qelt2::signal::Signal<bool> enabled{false};
  qelt2::signal::Signal<Metadata> metadata{Metadata()};
  qelt2::signal::Signal<std::string> new_field_key{std::string()};
  qelt2::signal::Signal<std::string> new_field_value{std::string()};

  qelt2::signal::Signal<std::optional<double>> latitude{std::nullopt};
  qelt2::signal::Signal<std::optional<double>> longitude{std::nullopt};
  qelt2::signal::Signal<std::string> facility_name{std::string()};

  qelt2::signal::Signal<bool> basic_expanded{true};
  qelt2::signal::Signal<bool> connection_expanded{true};
  qelt2::signal::Signal<bool> location_expanded{false};
  // One per passport group, in group order.
  GroupFlags group_expanded;
  qelt2::signal::Signal<bool> custom_expanded{false};
  qelt2::signal::Signal<bool> info_expanded{false};
  qelt2::signal::Signal<std::uint32_t> poll_data_version{0};

  // The device as the list last held it: what cancel returns to and a refused save restores.
  qelt2::signal::Signal<models::Device> saved;
  json::Uuid id;
  api::ApiClient api;
  context::AppCtx app;
  // The polling window's, made here so that a poll and its log outlive the closed window.
  polling::SharedPollState poll;
};

using SharedDetailState = std::shared_ptr<const DeviceDetailState>;

// A fresh state for the device, every window closed and the fields holding its values.
SharedDetailState make_detail_state(const models::Device& device, api::ApiClient api, context::AppCtx app);

// The edit fields and the working metadata as the device holds them.
void load_device_fields(const DeviceDetailState& state, const models::Device& device);

// Kept by the devices page while it shows a device's screen, so that a rebuild (a refreshed
// list, a new language) keeps the edits and the open windows; emptied when the list shows.
struct DetailSlot {
  SharedDetailState state;
};

// The slot's state when it is the device's, its fields following the device as it now stands
// while not editing; else a fresh state, put into the slot.
struct OpenedDetail {
  SharedDetailState state;
  // The screen was not open: nothing is known yet of where the device is.
  bool fresh = false;
};
OpenedDetail detail_state_for(DetailSlot& slot, const models::Device& device, api::ApiClient api, context::AppCtx app);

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
void selection_cleared(const qelt2::signal::Signal<std::optional<json::Uuid>>& selected);

}  // namespace orvel_nuv::pages::devices
