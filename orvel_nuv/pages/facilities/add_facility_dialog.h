#pragma once

// The add-facility window: name, city and address, an address lookup that places the facility
// on a map, the linked devices, and the creation. Built once by the window's layout.

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::facilities {

// Needs the application and sign-in contexts; shown while `open` holds, titled in the current
// language.
qelt2::widgets::containers::Reactive add_facility_dialog(qelt2::signal::Signal<bool> open);

}  // namespace orvel_nuv::pages::facilities
