#pragma once

// What the detail screen's buttons do: leave, save and cancel (UI thread only), and the delete
// confirmation's two buttons.

#include <optional>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/pages/devices/detail/detail_state.h"

namespace orvel_nuv::pages::devices {

// The texts of the edit fields, read from the state.
struct DeviceEdits {
  std::string name;
  std::string device_type_code;
  std::string resource_type_code;
  std::string host;
  std::string port;
  std::string modbus_address;
  std::string serial_number;
  std::string location;
  bool enabled = false;
  Metadata metadata;
};

DeviceEdits read_device_edits(const DeviceDetailState& state);

// The record the edits make of `saved`. A port that does not read is 9999, a Modbus address
// 1; a listening device keeps listening, on the port of the port text.
models::Device edited_device(const models::Device& saved, const DeviceEdits& edits, const json::DateTime& now);

// Stores the edits in the list and sends them; an empty name does nothing. A refusal puts the
// saved record back into the list, tells the user, and returns to editing the refused edits.
void save_device_edits(const SharedDetailState& state);
// Back to view mode with the saved values.
void cancel_device_edits(const DeviceDetailState& state);
// Returns the devices page to its list.
void close_device_detail(const qelt2::signal::Signal<std::optional<json::Uuid>>& selected_device);

// Closes the dialog; the pending device stays recorded.
void cancel_delete_device(const qelt2::signal::Signal<bool>& open);
// Closes the dialog, drops the pending device from the list at once, clears the selection on
// the UI thread and asks the server to delete it. A refusal puts the device back where it was.
void confirm_delete_device(const qelt2::signal::Signal<bool>& open, const SharedDeleteDevice& cell);

}  // namespace orvel_nuv::pages::devices
