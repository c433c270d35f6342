#include "orvel_nuv/api/scheduler_calls.h"

#include <fmt/format.h>

#include "orvel_nuv/api/periodic_load.h"
#include "orvel_nuv/api/schedule_calls.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"
#include "qelt2/net/url.h"

namespace orvel_nuv::api {

namespace {

// The UTC text with the offset written out, as the server's journal query reads it.
std::string before_text(const json::DateTime& before) {
  std::string text = json::format_rfc3339(before);
  text.pop_back();
  return text + "+00:00";
}

constexpr std::uint32_t JOURNAL_PAGE = 50;
constexpr std::uint32_t PROTOCOL_LOG_LIMIT = 20;

spdlog::logger& panel_log() { return qelt2::log::logger("orvel_nuv::components::scheduler_panel"); }

std::vector<models::SchedulerLogEntry> log_entries(std::vector<models::SchedulerJournalDto> page) {
  std::vector<models::SchedulerLogEntry> entries;
  entries.reserve(page.size());
  for (auto& dto : page) entries.push_back(models::to_log_entry(std::move(dto)));
  return entries;
}

}  // namespace

ApiResult<models::SchedulerConfig> get_scheduler_config(const ApiClient& client) {
  return client.fetch<models::SchedulerConfig>({"GET", "/api/scheduler/config"});
}

ApiResult<models::SchedulerConfig> update_scheduler_config(const ApiClient& client,
                                                           const models::SchedulerConfig& config) {
  return client.fetch<models::SchedulerConfig>({"PUT", "/api/scheduler/config", config.serialize()});
}

ApiResult<models::SchedulerStatusResponse> get_scheduler_status(const ApiClient& client) {
  return client.fetch<models::SchedulerStatusResponse>({"GET", "/api/scheduler/status"});
}

namespace {

// Blocking: the status, and its state handed to the UI thread.
void load_status(const ApiClient& client, const SchedulerStateHandler& on_state) {
  const auto status = get_scheduler_status(client);
  if (!status) return panel_log().warn("Ошибка загрузки статуса планировщика: {}", status.error().debug_text());
  qelt2::async_runtime::run_on_ui_thread([on_state, state = status->state] { on_state(state); });
}

}  // namespace

std::string scheduler_journal_path(std::uint32_t limit, const std::optional<json::DateTime>& before) {
  std::string path = fmt::format("/api/scheduler/journal?limit={}", limit);
  if (before) path += "&before=" + qelt2::net::percent_encode(before_text(*before));
  return path;
}

ApiResult<std::vector<models::SchedulerJournalDto>> get_scheduler_journal(const ApiClient& client, std::uint32_t limit,
                                                                          std::optional<json::DateTime> before) {
  return client.fetch<std::vector<models::SchedulerJournalDto>>({"GET", scheduler_journal_path(limit, before)});
}

ApiResult<void> scheduler_control(const ApiClient& client, std::string_view action) {
  const std::string body = fmt::format(R"({{"action":"{}"}})", action);
  return client.execute({"POST", "/api/scheduler/control", body});
}

ApiResult<void> run_rule_now(const ApiClient& client, const json::Uuid& rule_id) {
  return client.execute({"POST", "/api/scheduler/run/" + rule_id.to_string()});
}

ApiResult<std::vector<models::ProtocolLog>> get_protocol_logs(const ApiClient& client, const json::Uuid& device_id,
                                                              std::uint32_t limit) {
  return client.fetch<std::vector<models::ProtocolLog>>(
      {"GET", fmt::format("/api/devices/{}/protocol-logs?limit={}", device_id.to_string(), limit)});
}

void save_scheduler_config_task(ApiClient client, models::SchedulerConfig config, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, config = std::move(config), on_refused = std::move(on_refused)]() mutable {
    report_change(update_scheduler_config(client, config), "orvel_nuv::pages::schedules::global_rules",
                  "Глобальные правила сохранены", "Ошибка сохранения", on_refused);
  });
}

void scheduler_status_task(ApiClient client, SchedulerStateHandler on_state) {
  qelt2::async_runtime::spawn_blocking([client, on_state] { load_status(client, on_state); });
}

void scheduler_journal_task(ApiClient client, JournalHandler on_loaded) {
  post_success([client] { return get_scheduler_journal(client, JOURNAL_PAGE, std::nullopt); },
               [on_loaded = std::move(on_loaded)](std::vector<models::SchedulerJournalDto> page) mutable {
                 on_loaded(log_entries(std::move(page)));
               },
               [](const ApiError& error) {
                 panel_log().warn("Ошибка загрузки журнала планировщика: {}", error.debug_text());
               });
}

void scheduler_journal_more_task(ApiClient client, json::DateTime before, JournalPageHandler on_page) {
  spawn_and_post(
      [client, before] {
        auto page = get_scheduler_journal(client, JOURNAL_PAGE, before);
        if (page) return std::optional(log_entries(std::move(*page)));
        panel_log().warn("Ошибка подгрузки журнала: {}", page.error().debug_text());
        return std::optional<std::vector<models::SchedulerLogEntry>>();
      },
      std::move(on_page));
}

void scheduler_control_task(ApiClient client, std::string action, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, action = std::move(action), on_refused = std::move(on_refused)]() mutable {
    post_outcome(on_refused, scheduler_control(client, action));
  });
}

void run_rule_now_task(ApiClient client, json::Uuid rule_id, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, rule_id, on_refused = std::move(on_refused)]() mutable {
    post_outcome(on_refused, run_rule_now(client, rule_id));
  });
}

void rule_switch_task(ApiClient client, models::PollSchedule rule, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, rule = std::move(rule), on_refused = std::move(on_refused)]() mutable {
    const auto updated = update_schedule(client, rule);
    if (!updated) panel_log().warn("Ошибка обновления правила {}: {}", rule.id.to_string(), updated.error().to_string());
    post_outcome(on_refused, updated);
  });
}

void protocol_logs_task(ApiClient client, json::Uuid device_id,
                        qelt2::MoveOnlyFunction<void(ApiResult<std::vector<models::ProtocolLog>>)> on_done) {
  spawn_and_post([client, device_id] { return get_protocol_logs(client, device_id, PROTOCOL_LOG_LIMIT); },
                 std::move(on_done));
}

void start_scheduler_poll_loop(std::shared_ptr<std::atomic<bool>> open, qelt2::async_runtime::Clock& clock,
                               ApiClient client, SchedulerStateHandler on_state) {
  using namespace std::chrono_literals;
  run_periodic_load(std::move(open), clock, 3s, false, [client, on_state] { load_status(client, on_state); });
}

}  // namespace orvel_nuv::api
