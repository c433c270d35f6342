#pragma once

// The newest failure of a background load, which the status bar shows until the same load
// succeeds or the user dismisses it.

#include <cstdint>
#include <optional>
#include <string>

#include "qelt2/signal/signal.h"

namespace orvel_nuv::api {

enum class BackgroundTask : std::uint8_t { StartupSync, Preload, AccountReload, Refresh, DeviceReload };

struct BackgroundFailure {
  BackgroundTask task;
  // The error's text form, as the log shows it.
  std::string error;
  bool operator==(const BackgroundFailure&) const = default;
};

using BackgroundFailureSignal = qelt2::signal::Signal<std::optional<BackgroundFailure>>;

// After a run of `task` on the UI thread: an error becomes the newest failure; a success clears
// a failure of the same load. The start-up sync, the preload and the account reload are one load
// here: each of them fills every data list anew.
void report_outcome(const BackgroundFailureSignal& failure, BackgroundTask task, std::optional<std::string> error);

}  // namespace orvel_nuv::api
