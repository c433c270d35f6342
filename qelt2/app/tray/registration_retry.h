#pragma once

#include <atomic>

#include "qelt2/app/tray/tray_config.h"
#include "qelt2/app/tray/tray_menu.h"

namespace qelt2::app::tray {

// Builds the icon again while the desktop's tray host is on the session bus but the icon has not
// found it: on a busy machine the indicator library can look for the host before its own bus
// connection has arrived, and then never registers. Checks from the tray thread's main loop
// while this object lives; `config`, `menu` and `icon_shown` must outlive it.
class RegistrationRetry {
 public:
  RegistrationRetry(const TrayConfig& config, TrayMenu& menu, std::atomic<bool>& icon_shown);
  ~RegistrationRetry();
  RegistrationRetry(const RegistrationRetry&) = delete;
  RegistrationRetry& operator=(const RegistrationRetry&) = delete;

  // One check, rebuilding the icon when it was missed; false once there is nothing left to do.
  bool check();

 private:
  const TrayConfig& config_;
  TrayMenu& menu_;
  std::atomic<bool>& icon_shown_;
  int rebuilds_left_ = 3;
  unsigned source_ = 0;
};

}  // namespace qelt2::app::tray
