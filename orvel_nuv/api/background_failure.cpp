/*
 * Keeps one failure for display: a newer error replaces it, and a success clears it if it came
 * from an equivalent load.
 */
#include "orvel_nuv/api/background_failure.h"

#include <utility>

namespace orvel_nuv::api {

namespace {

bool fills_every_list(BackgroundTask task) {
  return task == BackgroundTask::StartupSync || task == BackgroundTask::Preload ||
         task == BackgroundTask::AccountReload;
}

bool same_load(BackgroundTask a, BackgroundTask b) { return a == b || (fills_every_list(a) && fills_every_list(b)); }

}  // namespace

void report_outcome(const BackgroundFailureSignal& failure, BackgroundTask task, std::optional<std::string> error) {
  if (error) {
    failure.set(BackgroundFailure{task, std::move(*error)});
    return;
  }
  const auto shown = failure.get_untracked();
  // A success of Refresh leaves a shown Preload failure in place, while AccountReload would clear
  // it.
  if (shown && same_load(shown->task, task)) failure.set(std::nullopt);
}

}  // namespace orvel_nuv::api
