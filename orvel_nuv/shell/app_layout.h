#pragma once

// The login layer while nobody is signed in; once somebody is, the frame: the sidebar, the
// header over the routed content area and the status bar, and the window-wide windows.

#include <memory>
#include <optional>

#include "orvel_nuv/api/session.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/widget.h"

namespace orvel_nuv::shell {

// Reads `current_user` with tracking: the caller's reactive subtree follows sign-in and sign-out.
std::unique_ptr<qelt2::widget::Widget> app_layout(
    const qelt2::signal::Signal<std::optional<api::Session>>& current_user);

}  // namespace orvel_nuv::shell
