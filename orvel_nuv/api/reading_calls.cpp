#include "orvel_nuv/api/reading_calls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include <fmt/format.h>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/json/code.h"
#include "qelt2/core/log.h"
#include "qelt2/core/number_parse.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view ARCHIVE_CALENDAR_LOG = "orvel_nuv::pages::archive_calendar";

template <typename T>
void append_pair(std::string& path, std::string_view key, const std::optional<T>& value) {
  if (value) path += fmt::format("&{}={}", key, *value);
}

std::string query_time(const json::DateTime& at) {
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(at.seconds);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(at.seconds - day);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

std::string period_query(const ReadingsQuery& query) {
  return fmt::format("device_id={}&from={}&to={}", query.device_id.to_string(), query_time(query.from),
                     query_time(query.to));
}

// The overrides are kept only when the readings arrived; each failure is logged.
std::optional<LoadedReadings> loaded_readings(ReadingsReply reply) {
  auto& log = qelt2::log::logger(READINGS_VIEW_LOG_TARGET);
  std::vector<models::ReadingOverride> overrides;
  if (reply.overrides)
    overrides = std::move(*reply.overrides);
  else
    log.warn("Не удалось загрузить overrides: {}", reply.overrides.error().to_string());
  if (!reply.readings) {
    log.error("Ошибка загрузки показаний: {}", reply.readings.error().to_string());
    return std::nullopt;
  }
  return LoadedReadings{std::move(*reply.readings), std::move(overrides)};
}

void post_done(Done& done) {
  qelt2::async_runtime::run_on_ui_thread([done = std::move(done)]() mutable { done(); });
}

}  // namespace

ApiResult<std::vector<models::Reading>> get_recent_readings(const ApiClient& client, std::uint32_t limit) {
  return client.fetch<std::vector<models::Reading>>({"GET", fmt::format("/api/readings/recent?limit={}", limit)});
}

std::string readings_path(const ReadingsQuery& query) {
  std::string path = "/api/readings?" + period_query(query);
  if (query.data_kind) path += fmt::format("&data_type={}", json::code_text(*query.data_kind));
  return path;
}

std::string overrides_path(const ReadingsQuery& query) { return "/api/readings/overrides?" + period_query(query); }

ApiResult<std::vector<models::Reading>> get_readings(const ApiClient& client, const ReadingsQuery& query) {
  return client.fetch<std::vector<models::Reading>>({"GET", readings_path(query)});
}

ApiResult<std::vector<models::ReadingOverride>> get_reading_overrides(const ApiClient& client,
                                                                      const ReadingsQuery& query) {
  auto reply = client.fetch<models::OverrideListResponse>({"GET", overrides_path(query)});
  if (!reply) return qelt2::unexpected(std::move(reply.error()));
  return std::move(reply->overrides);
}

ReadingsReply load_readings(const ApiClient& client, const ReadingsQuery& query) {
  // A thread of its own, not the blocking pool: a load waiting on the pool from inside the pool
  // could wait forever once every worker is a waiting load.
  auto overrides = std::async(std::launch::async, [&] { return get_reading_overrides(client, query); });
  auto readings = get_readings(client, query);
  return {std::move(readings), overrides.get()};
}

ApiResult<models::ReadingOverride> upsert_override(const ApiClient& client,
                                                   const models::ReadingOverrideRequest& request) {
  return client.fetch<models::ReadingOverride>({"PUT", "/api/readings/override", request.serialize(), Accept::Ok});
}

ApiResult<models::ArchiveStatusResponse> get_archive_status(const ApiClient& client, const json::Uuid& device_id,
                                                            std::int32_t year, std::optional<std::uint32_t> month) {
  std::string path = fmt::format("/api/archive-status?device_id={}&year={}", device_id.to_string(), year);
  append_pair(path, "month", month);
  return client.fetch<models::ArchiveStatusResponse>({"GET", path});
}

std::string archive_deletion_path(const ArchiveDeletion& deletion) {
  std::string path = fmt::format("/api/archive?device_id={}&scope={}", deletion.device_id.to_string(), deletion.scope);
  if (deletion.data_type) path += fmt::format("&data_type={}", json::code_text(*deletion.data_type));
  append_pair(path, "year", deletion.year);
  append_pair(path, "month", deletion.month);
  append_pair(path, "day", deletion.day);
  append_pair(path, "hour", deletion.hour);
  return path;
}

ApiResult<models::ArchiveDeleteResponse> delete_archive(const ApiClient& client, const ArchiveDeletion& deletion) {
  return client.fetch<models::ArchiveDeleteResponse>({"DELETE", archive_deletion_path(deletion)});
}

std::optional<double> parse_override_value(std::string_view text) {
  std::string dotted(text);
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  const auto value = qelt2::parse_f64(dotted);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return *value;
}

void readings_load_task(ApiClient client, ReadingsQuery query,
                        qelt2::MoveOnlyFunction<void(std::optional<LoadedReadings>)> on_loaded) {
  spawn_and_post([client, query] { return loaded_readings(load_readings(client, query)); }, std::move(on_loaded));
}

void save_reading_override_task(ApiClient client, models::ReadingOverrideRequest request, Done on_saved,
                                RefusalHandler on_refused) {
  qelt2::async_runtime::spawn_blocking([client, request = std::move(request), on_saved = std::move(on_saved),
                                        on_refused = std::move(on_refused)]() mutable {
    auto saved = upsert_override(client, request);
    if (saved) return post_done(on_saved);
    qelt2::log::logger(READINGS_VIEW_LOG_TARGET).error("Override upsert: {}", saved.error().to_string());
    post_refusal(on_refused, std::move(saved.error()));
  });
}

void archive_status_task(
    ApiClient client, json::Uuid device_id, std::int32_t year, std::optional<std::uint32_t> month,
    qelt2::MoveOnlyFunction<void(std::optional<std::vector<models::ArchiveStatus>>)> on_statuses) {
  spawn_and_post(
      [client, device_id, year, month]() -> std::optional<std::vector<models::ArchiveStatus>> {
        auto reply = get_archive_status(client, device_id, year, month);
        if (reply) return std::move(reply->statuses);
        qelt2::log::logger(ARCHIVE_CALENDAR_LOG).error("Ошибка загрузки archive_status: {}", reply.error().to_string());
        return std::nullopt;
      },
      std::move(on_statuses));
}

void delete_archive_task(ApiClient client, ArchiveDeletion deletion, Done on_deleted, RefusalHandler on_failed) {
  qelt2::async_runtime::spawn_blocking([client, deletion = std::move(deletion), on_deleted = std::move(on_deleted),
                                        on_failed = std::move(on_failed)]() mutable {
        auto& log = qelt2::log::logger(ARCHIVE_CALENDAR_LOG);
        const auto reply = delete_archive(client, deletion);
        if (!reply) {
          log.warn("Ошибка удаления архивов: {}", reply.error().to_string());
          return post_refusal(on_failed, reply.error());
        }
        log.info("Архивы удалены: scope={}, deleted_readings={}", reply->scope, reply->deleted_readings);
        post_done(on_deleted);
      });
}

}  // namespace orvel_nuv::api
