#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/protocol_log.h"
#include "orvel_nuv/models/scheduler_config.h"
#include "orvel_nuv/models/scheduler_log_entry.h"
#include "orvel_nuv/models/scheduler_status.h"
#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

ApiResult<models::SchedulerConfig> get_scheduler_config(const ApiClient& client);
ApiResult<models::SchedulerConfig> update_scheduler_config(const ApiClient& client,
                                                           const models::SchedulerConfig& config);
ApiResult<models::SchedulerStatusResponse> get_scheduler_status(const ApiClient& client);
ApiResult<std::vector<models::SchedulerJournalDto>> get_scheduler_journal(const ApiClient& client, std::uint32_t limit,
                                                                          std::optional<json::DateTime> before);
// `action` is "start", "pause" or "stop".
ApiResult<void> scheduler_control(const ApiClient& client, std::string_view action);
ApiResult<void> run_rule_now(const ApiClient& client, const json::Uuid& rule_id);
ApiResult<std::vector<models::ProtocolLog>> get_protocol_logs(const ApiClient& client, const json::Uuid& device_id,
                                                              std::uint32_t limit);

// "/api/scheduler/journal?limit=…" and, given a time, "&before=" its UTC text with "+00:00",
// form-encoded.
std::string scheduler_journal_path(std::uint32_t limit, const std::optional<json::DateTime>& before);

// Sets the panel's state; run on the UI thread.
using SchedulerStateHandler = std::function<void(models::SchedulerState)>;

// Saves the global rules the tab already shows; a refusal reaches `on_refused`.
void save_scheduler_config_task(ApiClient client, models::SchedulerConfig config, RefusalHandler on_refused);

// Loads the status once and hands its state on; a failure is only logged.
void scheduler_status_task(ApiClient client, SchedulerStateHandler on_state);

using JournalHandler = qelt2::MoveOnlyFunction<void(std::vector<models::SchedulerLogEntry>)>;
// The newest page of the journal; nothing is handed on when the load fails.
void scheduler_journal_task(ApiClient client, JournalHandler on_loaded);

// The entries older than `before`: an empty page when the server has none left, none when the
// load failed.
using JournalPageHandler = qelt2::MoveOnlyFunction<void(std::optional<std::vector<models::SchedulerLogEntry>>)>;
void scheduler_journal_more_task(ApiClient client, json::DateTime before, JournalPageHandler on_page);

// A command that went through shows only through the next status load; a refusal reaches
// `on_refused`.
void scheduler_control_task(ApiClient client, std::string action, RefusalHandler on_refused);
void run_rule_now_task(ApiClient client, json::Uuid rule_id, RefusalHandler on_refused);

// Sends a rule the panel already shows switched; a refusal reaches `on_refused` so that the
// panel can switch it back.
void rule_switch_task(ApiClient client, models::PollSchedule rule, RefusalHandler on_refused);

// The device's newest protocol logs, or the failure, on the UI thread.
void protocol_logs_task(ApiClient client, json::Uuid device_id,
                        qelt2::MoveOnlyFunction<void(ApiResult<std::vector<models::ProtocolLog>>)> on_done);

// While `open` holds, loads the scheduler's status every 3 seconds on `clock` (the first after
// 3 seconds); a tick that finds the previous load still running is skipped.
void start_scheduler_poll_loop(std::shared_ptr<std::atomic<bool>> open, qelt2::async_runtime::Clock& clock,
                               ApiClient client, SchedulerStateHandler on_state);

}  // namespace orvel_nuv::api
