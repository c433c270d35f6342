/*
 * Runs a repeating GLib timer that asks the menu whether a present tray host missed its icon and,
 * if so, swaps in a newly built one.
 */
#include "qelt2/app/tray/registration_retry.h"

#include <glib.h>

#include "qelt2/core/glib_api.h"
#include "qelt2/core/log.h"

namespace qelt2::app::tray {

namespace {

// Long enough for a loaded machine to register an icon that is on its way.
constexpr unsigned kCheckSeconds = 5;

gboolean on_timeout(gpointer self) {
  return static_cast<RegistrationRetry*>(self)->check() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

}  // namespace

RegistrationRetry::RegistrationRetry(const TrayConfig& config, TrayMenu& menu, std::atomic<bool>& icon_shown)
    : config_(config), menu_(menu), icon_shown_(icon_shown), source_(glib().timeout_add_seconds(kCheckSeconds, on_timeout, this)) {}

RegistrationRetry::~RegistrationRetry() {
  if (source_ != 0) glib().source_remove(source_);
}

bool RegistrationRetry::check() {
  // With 3 rebuilds allowed, an icon that is still missed is rebuilt at about 5, 10 and 15
  // seconds, and the check at 20 ends the timer.
  if (rebuilds_left_ > 0 && menu_.missed_by_present_host()) {
    --rebuilds_left_;
    auto rebuilt = build_tray_menu(config_, icon_shown_);
    if (rebuilt) {
      menu_ = std::move(*rebuilt);
      return true;
    }
    log::logger("qelt2::app::tray").warn("tray icon rebuild failed: {}", rebuilt.error());
  }
  // GLib drops the source once false is returned, so the id is cleared to keep the destructor from
  // removing it again.
  source_ = 0;
  return false;
}

}  // namespace qelt2::app::tray
