/*
 * Carries out a device deletion after the user confirms it. The device leaves the list at once,
 * the selection is cleared on the UI thread and the server is then asked. A refusal puts the
 * device back, using the list as it stood before, and shows a notice if there is somewhere to show
 * it.
 */
#include "orvel_nuv/pages/devices/detail/delete_device.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/refusal_text.h"
#include "orvel_nuv/pages/devices/device_results.h"
#include "qelt2/async_runtime/ui_task_queue.h"

namespace orvel_nuv::pages::devices {

void cancel_delete_device(const qelt2::signal::Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  (void)cell->lock();
}

namespace {

// Puts the device of `before` back at its place among the devices still listed before it.
void restore_refused_delete(const qelt2::signal::Signal<context::DeviceList>& devices,
                            const context::DeviceList& before, const json::Uuid& id) {
  const context::DeviceList now = devices.get_untracked();
  // A device that is listed again by now must not be inserted twice.
  if (!before || (now && std::ranges::find(*now, id, &models::Device::id) != now->end())) return;
  const auto removed = std::ranges::find(*before, id, &models::Device::id);
  if (removed == before->end()) return;
  auto restored = std::make_shared<std::vector<models::Device>>(now ? *now : std::vector<models::Device>{});
  // The place is found by counting earlier neighbours that are still listed. If C was removed from
  // A, B, C, D and A has gone since, B alone counts and the result is B, C, D.
  std::size_t at = 0;
  for (auto it = before->begin(); it != removed; ++it)
    if (std::ranges::find(*restored, it->id, &models::Device::id) != restored->end()) ++at;
  restored->insert(restored->begin() + static_cast<std::ptrdiff_t>(std::min(at, restored->size())), *removed);
  devices.set(std::move(restored));
}

}  // namespace

void confirm_delete_device(const qelt2::signal::Signal<bool>& open, const SharedDeleteDevice& cell) {
  open.set_anywhere(false);
  auto locked = cell->lock();
  // With nothing pending, confirming just closes the dialog.
  if (!locked->pending) return;
  const json::Uuid id = *locked->pending;
  const context::DeviceList before = locked->devices.get_untracked();
  // A new vector leaves the one behind `before` intact, and a refusal needs it to find the old
  // place.
  auto kept = std::make_shared<std::vector<models::Device>>();
  if (before)
    std::ranges::copy_if(*before, std::back_inserter(*kept), [&id](const models::Device& d) { return d.id != id; });
  locked->devices.set_anywhere(std::move(kept));
  qelt2::async_runtime::run_on_ui_thread([selected = locked->selected] { selection_cleared(selected); });
  api::delete_device_task(
      locked->api, id, [before, devices = locked->devices, notice = locked->notice, id](const api::ApiError& error) {
        restore_refused_delete(devices, before, id);
        if (notice)
          context::show_notice(*notice, context::NoticeKind::Error, "device.delete_failed", api::refusal_text(error));
      });
}

}  // namespace orvel_nuv::pages::devices
