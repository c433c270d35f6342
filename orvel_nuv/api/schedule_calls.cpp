#include "orvel_nuv/api/schedule_calls.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view RULE_DIALOG_LOG = "orvel_nuv::pages::schedules::rule_dialog";

std::string rule_path(const json::Uuid& id) { return "/api/schedules/" + id.to_string(); }

}  // namespace

ApiResult<std::vector<models::PollSchedule>> get_schedules(const ApiClient& client) {
  return client.fetch<std::vector<models::PollSchedule>>({"GET", "/api/schedules"});
}

ApiResult<models::PollSchedule> create_schedule(const ApiClient& client, const models::PollSchedule& rule) {
  return client.fetch<models::PollSchedule>({"POST", "/api/schedules", rule.serialize(), Accept::Created});
}

ApiResult<models::PollSchedule> update_schedule(const ApiClient& client, const models::PollSchedule& rule) {
  return client.fetch<models::PollSchedule>({"PUT", rule_path(rule.id), rule.serialize(), Accept::Ok});
}

ApiResult<void> delete_schedule(const ApiClient& client, const json::Uuid& id) {
  return client.execute({"DELETE", rule_path(id), std::nullopt, Accept::NoContent});
}

void save_schedule_task(ApiClient client, models::PollSchedule rule, bool is_new, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, rule = std::move(rule), is_new, on_refused = std::move(on_refused)]() mutable {
    report_change(is_new ? create_schedule(client, rule) : update_schedule(client, rule), RULE_DIALOG_LOG,
                  "Правило сохранено", "Ошибка", on_refused);
  });
}

void delete_schedule_task(ApiClient client, json::Uuid id, RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, id, on_refused = std::move(on_refused)]() mutable {
    report_change(delete_schedule(client, id), RULE_DIALOG_LOG, "Правило удалено", "Ошибка удаления", on_refused);
  });
}

}  // namespace orvel_nuv::api
