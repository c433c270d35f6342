/*
 * Runs the API's list calls in a fixed sequence on blocking work and hands one `LoadedData` to the
 * UI thread. Each reply passes through `noting_failure`, which records the first error, and then
 * through a helper that turns a failure into an empty list or an absent value. A failed step
 * therefore does not stop those after it, and the handler gets a result either way.
 */
#include "orvel_nuv/api/data_loads.h"

#include <algorithm>
#include <iterator>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/facility_calls.h"
#include "orvel_nuv/api/load_step.h"
#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/refresh_loop.h"
#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/api/scheduler_calls.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view LOGIN_LOG = "orvel_nuv::pages::login";

LoadedData preload(const ApiClient& client) {
  LoadedData data;
  // An alias of the field in the result itself, shared by the steps below: if devices fail with
  // 500 and the configuration with 503, it keeps the text of the 500.
  auto& error = data.error;
  data.devices = loaded_or_empty(noting_failure(get_devices(client), error),
                                 {LOGIN_LOG, "Загружено {} приборов", "Не удалось загрузить приборы: {}"});
  data.facilities = loaded_or_empty(noting_failure(get_facilities(client), error),
                                    {LOGIN_LOG, "Загружено {} объектов", "Не удалось загрузить объекты: {}"});
  data.schedules = loaded_or_empty(noting_failure(get_schedules(client), error),
                                   {LOGIN_LOG, "Загружено {} расписаний", "Не удалось загрузить расписания: {}"});
  data.scheduler_config = loaded_or_absent(noting_failure(get_scheduler_config(client), error));
  data.recent_readings =
      loaded_or_empty(noting_failure(get_recent_readings(client, RECENT_READINGS_LIMIT), error),
                      {LOGIN_LOG, "Загружено {} последних показаний", "Не удалось загрузить показания: {}"});
  return data;
}

// Passes no log texts, unlike `preload`, so the steps themselves report nothing under the login
// page's target.
LoadedData switch_reload(const ApiClient& client) {
  LoadedData data;
  auto& error = data.error;
  data.devices = loaded_or_empty(noting_failure(get_devices(client), error));
  data.facilities = loaded_or_empty(noting_failure(get_facilities(client), error));
  data.schedules = loaded_or_empty(noting_failure(get_schedules(client), error));
  data.scheduler_config = loaded_or_absent(noting_failure(get_scheduler_config(client), error));
  return data;
}

}  // namespace

// Keeps order and duplicates, and gives an empty vector when the device step failed.
std::vector<json::Uuid> LoadedData::device_ids() const {
  std::vector<json::Uuid> ids;
  ids.reserve(devices.size());
  std::ranges::transform(devices, std::back_inserter(ids), &models::Device::id);
  return ids;
}

void post_login_preload_task(ApiClient client, LoadedHandler on_result) {
  // The closure owns a copy of the client, since this function returns before the load runs. That
  // copy shares the base URL and token with the caller's client; it is no snapshot of them.
  spawn_and_post([client] { return preload(client); }, std::move(on_result));
}

void account_switch_reload_task(ApiClient client, LoadedHandler on_result) {
  spawn_and_post([client] { return switch_reload(client); }, std::move(on_result));
}

}  // namespace orvel_nuv::api
