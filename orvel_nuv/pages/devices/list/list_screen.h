#pragma once

// The list screen of the devices page: the toolbar, the filter bar with the count, the chips of
// the active filters and the devices as cards or as a table.

#include "orvel_nuv/pages/devices/list/list_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::devices {

qelt2::widgets::containers::Column device_list_screen(const DevicesPageEnv& env);

}  // namespace orvel_nuv::pages::devices
