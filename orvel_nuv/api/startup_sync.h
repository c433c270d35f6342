#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orvel_nuv/api/data_loads.h"
#include "orvel_nuv/api/session.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

// What the start-up sync loaded for the session that its check confirmed.
struct StartupData {
  Session session;
  LoadedData data;
  models::ReadingStatusIndex reading_statuses;
};

// What the sync brought, or the error of a check that failed otherwise than by a refused token.
using StartupHandler = qelt2::MoveOnlyFunction<void(ApiResult<StartupData>)>;

// Checks the saved token, then loads devices, facilities, the current month's reading status,
// schedules, the scheduler configuration and the 20 most recent readings, one after another,
// and hands them to `on_loaded` on the UI thread. A refused token is dropped from the client
// and from the active account's saved entry in `settings`; a failed check loads nothing, and
// unless it was a refusal its error goes to `on_loaded`.
void startup_sync_task(ApiClient client, std::optional<std::string> active_server_id,
                       std::optional<std::string> active_account_id, std::shared_ptr<config::SharedSettings> settings,
                       StartupHandler on_loaded);

}  // namespace orvel_nuv::api
