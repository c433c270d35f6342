#pragma once

// The device screen's summary window: the device's archive calendar in a floating window. The
// calendar's state is made here and lives as long as the caller's build, so closing and
// reopening the window shows the same view and period.

#include <cstdint>
#include <string>

#include "orvel_nuv/json/uuid.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::archive_calendar {

// Opens at the current month and starts loading at once; `reload` makes it load again (the
// polling panel bumps it after a poll). Needs the application and sign-in contexts.
qelt2::widgets::Styled<qelt2::widgets::overlay::FloatingWindow> summary_window(const json::Uuid& device_id, std::string device_name,
                                                       qelt2::signal::Signal<bool> open,
                                                       qelt2::signal::Signal<std::uint32_t> reload);

}  // namespace orvel_nuv::pages::archive_calendar
