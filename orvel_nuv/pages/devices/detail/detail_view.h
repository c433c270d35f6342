#pragma once

// The opened device: its header of actions, its cards of fields and passport, its map and its
// record data. View mode shows values; edit mode turns them into inputs.

#include "orvel_nuv/pages/devices/detail/detail_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::devices {

qelt2::widgets::containers::Column device_detail_view(const SharedDetailState& state);

}  // namespace orvel_nuv::pages::devices
