#pragma once

// What the general tab's controls do.

#include <cstdint>
#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::settings {

// Stores the chosen interval in `interval` and in the saved configuration; a choice that is not
// a number of seconds is 0.
void set_refresh_interval(const context::AppCtx& app, const qelt2::signal::Signal<std::uint64_t>& interval,
                          std::string_view choice);

}  // namespace orvel_nuv::pages::settings
