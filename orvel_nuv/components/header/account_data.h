#pragma once

#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::components::header {

// Empties what the signed-in account loaded from its server (the data lists, the reading
// statuses, the scheduler journal and the traffic), its selections and the history that names
// its devices, so that the next account sees none of it.
void clear_account_data(const context::AppCtx& ctx);

}  // namespace orvel_nuv::components::header
