#pragma once

// The in-app scheduler window: while it is open the scheduler's state is asked every 3 seconds
// and the journal's newest page is loaded at each opening.

#include "orvel_nuv/pages/scheduler_window/panel_state.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::scheduler_window {

// Made on the UI thread while the layout builds, under the owner that ends its effect; titled
// in the current language.
qelt2::widgets::containers::Reactive scheduler_control_toggle(
    qelt2::signal::Signal<bool> open, qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

}  // namespace orvel_nuv::pages::scheduler_window
