#pragma once

// The screen of one selected device: its detail view with the windows its buttons open (the
// delete confirmation, the add-field window, the polling window and the summary).

#include <optional>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/pages/devices/detail/detail_state.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::devices {

// Needs the application and sign-in contexts. Clearing `selected_device` closes the screen;
// `slot` keeps its state from one build to the next.
qelt2::widgets::containers::Column device_screen(const models::Device& device,
                                                 qelt2::signal::Signal<std::optional<json::Uuid>> selected_device,
                                                 DetailSlot& slot);

}  // namespace orvel_nuv::pages::devices
