#pragma once

// The polling window of one device: its panel in a floating window shown while `open` is set.

#include <cstdint>
#include <string>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/pages/polling/poll_state.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::polling {

struct PollingWindowInputs {
  Signal<bool> open;
  std::string device_name;
  json::Uuid device_id;
  PollTarget target;
  api::ApiClient api;
  // Bumped when a poll may have brought new data.
  Signal<std::uint32_t> data_version;
  qelt2::async_runtime::Clock* clock = &qelt2::async_runtime::runtime_clock();
};

// Needs the application context (language, configuration, notices).
qelt2::widgets::Styled<qelt2::widgets::overlay::FloatingWindow> polling_view(PollingWindowInputs inputs);

}  // namespace orvel_nuv::pages::polling
