#pragma once

// The polling panel: the connection, the data kinds and the range on the left; the exchange
// log, the progress and the buttons on the right. Built anew whenever what it shows changes.

#include "orvel_nuv/pages/polling/poll_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::polling {

qelt2::widgets::containers::Row polling_panel(const SharedPollState& state, const PollTarget& target);

}  // namespace orvel_nuv::pages::polling
