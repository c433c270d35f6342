#pragma once

#include <optional>

#include "qelt2/app/builder.h"

namespace qelt2::app::handler {

struct MonitorInfo {
  PixelSize physical;
  double scale_factor = 1.0;
};

// The main window's first inner size: a fraction of the monitor's logical size where given
// (at least 1), else the configured size; without a monitor the configured size.
PixelSize place_on_monitor(const std::optional<MonitorInfo>& monitor, PixelSize size,
                           std::optional<float> width_fraction, std::optional<float> height_fraction);

}  // namespace qelt2::app::handler
