#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/driver_info.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/server_config.h"
#include "orvel_nuv/models/server_status.h"

namespace orvel_nuv::api {

// Needs no token.
ApiResult<models::ServerStatus> get_server_status(const ApiClient& client);
ApiResult<models::PollConfig> get_server_config(const ApiClient& client);
ApiResult<models::PollConfig> update_server_config(const ApiClient& client, const models::PollConfig& config);
ApiResult<std::vector<models::DriverInfo>> get_drivers(const ApiClient& client);
// `device_type` as the driver list gave it.
ApiResult<void> set_driver_enabled(const ApiClient& client, std::string_view device_type, bool enabled);
ApiResult<models::OrvelDriverConfig> get_orvel_config(const ApiClient& client);
ApiResult<void> update_orvel_config(const ApiClient& client, const models::OrvelDriverConfig& config);
// The server's count under "rebuilt"; 0 when the reply has no such whole number.
ApiResult<std::uint64_t> rebuild_archive_status(const ApiClient& client);

// The driver editor's fields as numbers and texts.
struct OrvelEditorFields {
  std::string connection;
  double reconnect_interval_secs = 0;
  bool time_correction_enabled = false;
  double time_correction_threshold_secs = 0;
};
// The configuration to save: the editor's fields over the one loaded, whose `enabled` the
// editor does not show and must not change.
models::OrvelDriverConfig edited_orvel_config(const models::OrvelDriverConfig& loaded, const OrvelEditorFields& fields);

// The text a save or the rebuild shows: "saved", the count, or the error's text form.
using StatusTextHandler = qelt2::MoveOnlyFunction<void(std::string)>;

void save_server_config_task(ApiClient client, models::PollConfig config, StatusTextHandler on_status);
void save_orvel_config_task(ApiClient client, models::OrvelDriverConfig config, StatusTextHandler on_status);
void rebuild_archive_status_task(ApiClient client, StatusTextHandler on_status);
// Switches a driver the card already shows switched; a refusal reaches `on_refused` so that the
// card can turn the switch back.
void set_driver_enabled_task(ApiClient client, std::string device_type, bool enabled, RefusalHandler on_refused);
// The loaded configuration, whole, for the editor to show and to save over later.
void orvel_config_load_task(ApiClient client, qelt2::MoveOnlyFunction<void(models::OrvelDriverConfig)> on_loaded);
// What the server tab's load hands on, each in the order of its call; a failed status or
// configuration load hands nothing on.
struct ServerTabHandlers {
  qelt2::MoveOnlyFunction<void(std::string)> on_version;
  qelt2::MoveOnlyFunction<void(models::PollConfig)> on_config;
  // Called whatever the outcome, so that the tab ends its loading: none when the load failed.
  qelt2::MoveOnlyFunction<void(std::optional<std::vector<models::DriverInfo>>)> on_drivers;
};
// The version, the polling configuration and the drivers, one call after the other.
void server_tab_load_task(ApiClient client, ServerTabHandlers handlers);


// The server's expected records per day; nothing is posted when the load fails.
void calendar_config_task(ApiClient client, qelt2::MoveOnlyFunction<void(std::uint32_t)> on_loaded);

}  // namespace orvel_nuv::api
