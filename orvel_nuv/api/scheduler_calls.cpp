#include "orvel_nuv/api/scheduler_calls.h"

#include <fmt/format.h>

#include "orvel_nuv/api/periodic_load.h"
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

void start_scheduler_poll_loop(std::shared_ptr<std::atomic<bool>> open, qelt2::async_runtime::Clock& clock,
                               ApiClient client, SchedulerStateHandler on_state) {
  using namespace std::chrono_literals;
  run_periodic_load(std::move(open), clock, 3s, false, [client, on_state] {
    const auto status = get_scheduler_status(client);
    if (!status)
      return qelt2::log::logger("orvel_nuv::components::scheduler_panel")
          .warn("Ошибка загрузки статуса планировщика: {}", status.error().debug_text());
    qelt2::async_runtime::run_on_ui_thread([on_state, state = status->state] { on_state(state); });
  });
}

}  // namespace orvel_nuv::api
