#pragma once

// The polling window of one device: its panel in a floating window shown while `open` is set.

#include <string>

#include "orvel_nuv/pages/polling/poll_state.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::polling {

struct PollingWindowInputs {
  // Made by the opener (`make_poll_state`), so that the poll and its log outlive a rebuilt or
  // closed window; the window shows while its `open` is set.
  SharedPollState state;
  std::string device_name;
  PollTarget target;
};

qelt2::widgets::Styled<qelt2::widgets::overlay::FloatingWindow> polling_view(PollingWindowInputs inputs);

}  // namespace orvel_nuv::pages::polling
