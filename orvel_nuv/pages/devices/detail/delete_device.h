#pragma once

// The device deletion's confirmation dialog: its two buttons share one cell under one lock.

#include <memory>
#include <optional>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/uuid.h"
#include "qelt2/core/guarded.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

// What the device deletion's confirmation works on.
struct DeleteDeviceCell {
  api::ApiClient api;
  std::optional<json::Uuid> pending;
  qelt2::signal::Signal<context::DeviceList> devices;
  qelt2::signal::Signal<std::optional<json::Uuid>> selected;
  // Told when the server refuses; the device is then put back into the list.
  std::optional<context::NoticeSignal> notice{};
};
using SharedDeleteDevice = std::shared_ptr<qelt2::Guarded<DeleteDeviceCell>>;

// Closes the dialog; the pending device stays recorded.
void cancel_delete_device(const qelt2::signal::Signal<bool>& open, const SharedDeleteDevice& cell);
// Closes the dialog, drops the pending device from the list at once, clears the selection on
// the UI thread and asks the server to delete it. A refusal puts the device back where it was.
void confirm_delete_device(const qelt2::signal::Signal<bool>& open, const SharedDeleteDevice& cell);

}  // namespace orvel_nuv::pages::devices
