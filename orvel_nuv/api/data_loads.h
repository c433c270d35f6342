#pragma once

// The loads that fill the data lists after a login and after a switch of server or account.

#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/scheduler_config.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

// What a data load brought: a failed list is empty, a failed configuration absent. The reload
// after a switch leaves the recent readings empty: it does not load them.
struct LoadedData {
  // The error's text form of the first step that failed; none when every step succeeded.
  std::optional<std::string> error;
  std::vector<models::Device> devices;
  std::vector<models::Facility> facilities;
  std::vector<models::PollSchedule> schedules;
  std::optional<models::SchedulerConfig> scheduler_config;
  std::vector<models::Reading> recent_readings;

  // The id of every loaded device, in list order: what the live listener subscribes to.
  std::vector<json::Uuid> device_ids() const;
};

using LoadedHandler = qelt2::MoveOnlyFunction<void(LoadedData)>;

// After a login: devices, facilities, schedules, the scheduler configuration and the 20 most
// recent readings, one call after another; the whole result goes to `on_result` on the UI thread.
void post_login_preload_task(ApiClient client, LoadedHandler on_result);

// After a switch of account or server: devices, facilities, schedules and the scheduler
// configuration, one call after another, then `on_result` on the UI thread.
void account_switch_reload_task(ApiClient client, LoadedHandler on_result);

}  // namespace orvel_nuv::api
