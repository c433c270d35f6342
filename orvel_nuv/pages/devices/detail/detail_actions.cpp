/*
 * Turns the detail screen's edit fields into a device record and carries out save, cancel, close
 * and delete. Saving and deleting change the shared device list first and send the request
 * afterwards, handing the API task a handler that undoes the change if the server refuses. Lists
 * are replaced by new vectors rather than edited in place, so a list pointer taken earlier still
 * shows the earlier state, which the undo of a deletion relies on. Reads use get_untracked, so
 * running an action subscribes nothing to the signals.
 */
#include "orvel_nuv/pages/devices/detail/detail_actions.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/refusal_text.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/devices/form_values.h"
#include "qelt2/async_runtime/ui_task_queue.h"

namespace orvel_nuv::pages::devices {
using qelt2::signal::Signal;
using components::device_looks::device_type_from_code;

namespace {

// The list with the entry of the record's id replaced by the record; others unchanged.
context::DeviceList with_device(const context::DeviceList& list, const models::Device& device) {
  // A null list counts as empty. An id that is not found leaves the copy as it was: the record is
  // not appended, so a device that has left the list meanwhile does not come back through a save.
  auto copy = std::make_shared<std::vector<models::Device>>(list ? *list : std::vector<models::Device>{});
  const auto entry = std::ranges::find(*copy, device.id, &models::Device::id);
  if (entry != copy->end()) *entry = device;
  return copy;
}

// The list and the notice are handled first because they matter even when the detail state is
// gone; the weak pointer then decides whether there is still a screen state to return to editing.
void restore_refused_save(const std::weak_ptr<const DeviceDetailState>& weak, const context::AppCtx& app,
                          const models::Device& before, const models::Device& refused, const api::ApiError& error) {
  app.devices.set(with_device(app.devices.get_untracked(), before));
  context::show_notice(app.notice, context::NoticeKind::Error, "device.save_failed", api::refusal_text(error));
  const SharedDetailState state = weak.lock();
  if (!state) return;
  // Cancelling must lead back to the record from before the save, while the fields show the
  // refused one. They are filled from the record, not from the typed texts, so a port typed as
  // "80a" comes back as "9999".
  state->saved.set(before);
  load_device_fields(*state, refused);
  state->editing.set(true);
}

// Puts the device of `before` back at its place among the devices still listed before it.
void restore_refused_delete(const qelt2::signal::Signal<context::DeviceList>& devices,
                            const context::DeviceList& before, const json::Uuid& id) {
  const context::DeviceList now = devices.get_untracked();
  // Nothing is done without an earlier list, or when the id is already listed again, which would
  // otherwise give a duplicate.
  if (!before || (now && std::ranges::find(*now, id, &models::Device::id) != now->end())) return;
  const auto removed = std::ranges::find(*before, id, &models::Device::id);
  if (removed == before->end()) return;
  auto restored = std::make_shared<std::vector<models::Device>>(now ? *now : std::vector<models::Device>{});
  // Counts the devices that stood ahead of the removed one and are still listed. With before = A,
  // B, C and B removed, a present list of A, C gives 1 and so A, B, C; if A has gone too, C alone
  // gives 0 and so B, C.
  std::size_t at = 0;
  for (auto it = before->begin(); it != removed; ++it)
    if (std::ranges::find(*restored, it->id, &models::Device::id) != restored->end()) ++at;
  // Repeated ids ahead of the device can push the count past the size, so it is capped to keep the
  // insert position within the vector.
  restored->insert(restored->begin() + static_cast<std::ptrdiff_t>(std::min(at, restored->size())), *removed);
  devices.set(std::move(restored));
}

}  // namespace

DeviceEdits read_device_edits(const DeviceDetailState& state) {
  return {.name = state.name.get_untracked(),
          .device_type_code = state.device_type_code.get_untracked(),
          .resource_type_code = state.resource_type_code.get_untracked(),
          .host = state.host.get_untracked(),
          .port = state.port.get_untracked(),
          .modbus_address = state.modbus_address.get_untracked(),
          .serial_number = state.serial_number.get_untracked(),
          .location = state.location.get_untracked(),
          .enabled = state.enabled.get_untracked(),
          .metadata = state.metadata.get_untracked()};
}

models::Device edited_device(const models::Device& saved, const DeviceEdits& edits, const json::DateTime& now) {
  // Starting from a copy keeps what the form does not edit, such as the id and the creation time.
  models::Device device = saved;
  device.name = edits.name;
  device.device_type = device_type_from_code(edits.device_type_code);
  device.resource_type = resource_from_code(edits.resource_type_code);
  const std::uint16_t port = read_number_or<std::uint16_t>(edits.port, 9999);
  // The kind of connection comes from the saved record, not from the form; for a listening device
  // the host text is ignored.
  if (std::holds_alternative<models::ServerConnection>(saved.connection))
    device.connection = models::ServerConnection{.listen_port = port};
  else
    device.connection = models::ClientConnection{.host = edits.host, .port = port};
  device.modbus_address = read_number_or<std::uint8_t>(edits.modbus_address, 1);
  // An emptied text is stored as no value, and load_device_fields shows no value as an empty text
  // again.
  device.serial_number = unless_empty(edits.serial_number);
  device.location = unless_empty(edits.location);
  device.enabled = edits.enabled;
  device.updated_at = now;
  device.metadata = edits.metadata;
  return device;
}

void save_device_edits(const SharedDetailState& state) {
  const DeviceEdits edits = read_device_edits(*state);
  // Leaves before anything has changed, so the screen stays in editing mode with the typed texts.
  if (edits.name.empty()) return;
  // Taken before saved is overwritten below; the refusal handler needs this record.
  const models::Device before = state->saved.get_untracked();
  models::Device device = edited_device(before, edits, json::now());
  state->saved.set(device);
  state->editing.set(false);
  state->app.devices.set(with_device(state->app.devices.get_untracked(), device));
  // The handler holds the state weakly, so a request under way does not keep a closed screen's
  // state alive, but it owns a copy of app to reach the list and the notice. It also copies device
  // here, before the record is moved into the call below.
  auto on_refused = [weak = std::weak_ptr<const DeviceDetailState>(state), app = state->app, before,
                     device](api::ApiError error) { restore_refused_save(weak, app, before, device, error); };
  api::update_device_task(state->api, device.id, std::move(device), std::move(on_refused));
}

void cancel_device_edits(const DeviceDetailState& state) {
  load_device_fields(state, state.saved.get_untracked());
  state.editing.set(false);
}

void close_device_detail(const Signal<std::optional<json::Uuid>>& selected_device) {
  selection_cleared(selected_device);
}

void cancel_delete_device(const qelt2::signal::Signal<bool>& open) { open.set_anywhere(false); }

void confirm_delete_device(const qelt2::signal::Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  // The lock is held until the function returns, so two confirmations on the same cell run one
  // after the other.
  auto locked = cell->lock();
  // Without a pending device the dialog just closes. The id is not cleared after use, so the same
  // cell can confirm again.
  if (!locked->pending) return;
  const json::Uuid id = *locked->pending;
  const context::DeviceList before = locked->devices.get_untracked();
  auto kept = std::make_shared<std::vector<models::Device>>();
  if (before)
    std::ranges::copy_if(*before, std::back_inserter(*kept), [&id](const models::Device& d) { return d.id != id; });
  locked->devices.set_anywhere(std::move(kept));
  // The task gets its own copy of the signal, so it needs neither the cell nor its lock when it
  // runs.
  qelt2::async_runtime::run_on_ui_thread([selected = locked->selected] { selection_cleared(selected); });
  // The handler likewise works on copies and does not lock the cell. Without a notice signal the
  // device is still put back, but no message is shown.
  api::delete_device_task(
      locked->api, id, [before, devices = locked->devices, notice = locked->notice, id](const api::ApiError& error) {
        restore_refused_delete(devices, before, id);
        if (notice)
          context::show_notice(*notice, context::NoticeKind::Error, "device.delete_failed", api::refusal_text(error));
      });
}

}  // namespace orvel_nuv::pages::devices
