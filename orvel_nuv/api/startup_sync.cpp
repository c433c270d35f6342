/*
 * Checks the client's token with the server and, once a user is confirmed, loads the application's
 * starting data in one background task. Three outcomes are possible: a refused token is cleaned up
 * without calling the handler, another failed check hands on its error, and a confirmed user gets
 * the data. The loads do not stop one another; each failure is logged, and they share one `error`
 * field that keeps the first.
 */
#include "orvel_nuv/api/startup_sync.h"

#include <chrono>

#include "orvel_nuv/api/auth_tasks.h"
#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/facility_calls.h"
#include "orvel_nuv/api/load_step.h"
#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/reading_status_calls.h"
#include "orvel_nuv/api/refresh_loop.h"
#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/api/scheduler_calls.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/wall_clock.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view SYNC_LOG = "orvel_nuv";

// Takes the month in UTC from the replaceable wall clock: at 23:00 UTC on 31 December it is still
// December, even where the local date is already in January.
std::chrono::year_month current_utc_month() {
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(qelt2::async_runtime::wall_clock().now())};
  return today.year() / today.month();
}

models::ReadingStatusIndex load_reading_statuses(const ApiClient& client, std::optional<std::string>& error) {
  // The clock is read once, so year and month cannot come from different sides of a month's end.
  const auto month = current_utc_month();
  return models::build_reading_status_index(loaded_or_empty(
      noting_failure(get_reading_status(client, static_cast<int>(month.year()), static_cast<unsigned>(month.month())),
                     error),
      {SYNC_LOG, "Загружено {} статусов показаний", "Не удалось загрузить статусы показаний: {}"}));
}

StartupData load_all(const ApiClient& client, models::UserInfo user) {
  // The expiry stays empty because the check of a resumed token yields only the user.
  StartupData loaded{Session{client.token().value_or(""), std::nullopt, std::move(user)}, {}, {}};
  LoadedData& data = loaded.data;
  auto& error = data.error;
  // The order of these statements is the order of the requests and decides which error is kept: if
  // the statuses fail with 500 and the recent readings with 502, `error` holds the 500.
  data.devices = loaded_or_empty(noting_failure(get_devices(client), error),
                                 {SYNC_LOG, "Загружено {} приборов с сервера", "Не удалось загрузить приборы: {}"});
  data.facilities = loaded_or_empty(noting_failure(get_facilities(client), error),
                                    {SYNC_LOG, "Загружено {} объектов с сервера", "Не удалось загрузить объекты: {}"});
  loaded.reading_statuses = load_reading_statuses(client, error);
  data.schedules =
      loaded_or_empty(noting_failure(get_schedules(client), error),
                      {SYNC_LOG, "Загружено {} расписаний с сервера", "Не удалось загрузить расписания: {}"});
  // A single object has no empty form as a list has, so a failed load leaves it absent.
  data.scheduler_config = loaded_or_absent(
      noting_failure(get_scheduler_config(client), error),
      {SYNC_LOG, "Загружена конфигурация планировщика", "Не удалось загрузить конфиг планировщика: {}"});
  data.recent_readings =
      loaded_or_empty(noting_failure(get_recent_readings(client, RECENT_READINGS_LIMIT), error),
                      {SYNC_LOG, "Загружено {} последних показаний", "Не удалось загрузить последние показания: {}"});
  return loaded;
}

// What the sync loads for a confirmed user, or the error of the check.
ApiResult<StartupData> load_if_confirmed(const ApiClient& client, ApiResult<models::UserInfo> user) {
  if (!user) return qelt2::unexpected(std::move(user.error()));
  // Logged before the next line moves the user away.
  qelt2::log::logger(SYNC_LOG).info("Токен валиден, пользователь: {}", user->username);
  return load_all(client, std::move(*user));
}

}  // namespace

void startup_sync_task(ApiClient client, std::optional<std::string> active_server_id,
                       std::optional<std::string> active_account_id, std::shared_ptr<config::SharedSettings> settings,
                       StartupHandler on_loaded) {
  qelt2::async_runtime::spawn_blocking([=, on_loaded = std::move(on_loaded)]() mutable {
    auto user = client.me();
    // Only a refusal costs the user the saved token; a network or server failure says nothing
    // about it and takes the path below.
    if (!user && refuses_token(user.error())) {
      qelt2::async_runtime::run_on_ui_thread(
          [=] { forget_refused_token(client, active_server_id, active_account_id, settings); });
      return;
    }
    // All loading happens here, in the background; only the finished result crosses to the UI
    // thread.
    auto result = load_if_confirmed(client, std::move(user));
    qelt2::async_runtime::run_on_ui_thread(
        [result = std::move(result), on_loaded = std::move(on_loaded)]() mutable { on_loaded(std::move(result)); });
  });
}

}  // namespace orvel_nuv::api
