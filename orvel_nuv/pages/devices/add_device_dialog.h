#pragma once

// The add-device window over the frame: shown while `open` holds, its form kept between
// openings, its title in the current language.

#include "orvel_nuv/pages/devices/add_device.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::devices {

qelt2::widgets::containers::Reactive add_device_dialog(qelt2::signal::Signal<bool> open);

// The form, in the language current when it is built.
qelt2::widgets::containers::Column add_device_form(const AddDeviceFields& fields, const context::AppCtx& app,
                                                   const api::ApiClient& api);

}  // namespace orvel_nuv::pages::devices
