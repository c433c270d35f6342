#pragma once

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/config/shared_settings.h"

namespace orvel_nuv::pages::dashboard {

// The dashboard's windows as the settings hold them now; they are no signal, so a change is
// seen at the next rebuild.
inline config::DashboardSettings dashboard_windows(config::SharedSettings& settings) {
  return settings.with_lock([](const config::Settings& s) { return s.dashboard; });
}

}  // namespace orvel_nuv::pages::dashboard
