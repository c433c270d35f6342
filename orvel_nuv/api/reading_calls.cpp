#include "orvel_nuv/api/reading_calls.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/json/code.h"
#include "qelt2/core/log.h"
#include "qelt2/core/number_parse.h"

namespace orvel_nuv::api {

namespace {

constexpr std::string_view READINGS_VIEW_LOG = "orvel_nuv::pages::readings::readings_view";
constexpr std::string_view ARCHIVE_CALENDAR_LOG = "orvel_nuv::pages::archive_calendar";

template <typename T>
void append_pair(std::string& path, std::string_view key, const std::optional<T>& value) {
  if (value) path += fmt::format("&{}={}", key, *value);
}

void post_done(Done& done) {
  qelt2::async_runtime::run_on_ui_thread([done = std::move(done)]() mutable { done(); });
}

}  // namespace

ApiResult<std::vector<models::Reading>> get_recent_readings(const ApiClient& client, std::uint32_t limit) {
  return client.fetch<std::vector<models::Reading>>({"GET", fmt::format("/api/readings/recent?limit={}", limit)});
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

void save_reading_override_task(ApiClient client, models::ReadingOverrideRequest request, Done on_saved) {
  qelt2::async_runtime::spawn_blocking(
      [client, request = std::move(request), on_saved = std::move(on_saved)]() mutable {
        const auto saved = upsert_override(client, request);
        if (!saved)
          return qelt2::log::logger(READINGS_VIEW_LOG).error("Override upsert: {}", saved.error().to_string());
        post_done(on_saved);
      });
}

void archive_status_task(ApiClient client, json::Uuid device_id, std::int32_t year, std::optional<std::uint32_t> month,
                         qelt2::MoveOnlyFunction<void(std::vector<models::ArchiveStatus>)> on_statuses) {
  spawn_and_post(
      [client, device_id, year, month] {
        auto reply = get_archive_status(client, device_id, year, month);
        if (reply) return std::move(reply->statuses);
        qelt2::log::logger(ARCHIVE_CALENDAR_LOG).error("Ошибка загрузки archive_status: {}", reply.error().to_string());
        return std::vector<models::ArchiveStatus>{};
      },
      std::move(on_statuses));
}

void delete_archive_task(ApiClient client, ArchiveDeletion deletion, Done on_deleted) {
  qelt2::async_runtime::spawn_blocking(
      [client, deletion = std::move(deletion), on_deleted = std::move(on_deleted)]() mutable {
        auto& log = qelt2::log::logger(ARCHIVE_CALENDAR_LOG);
        const auto reply = delete_archive(client, deletion);
        if (!reply) return log.warn("Ошибка удаления архивов: {}", reply.error().to_string());
        log.info("Архивы удалены: scope={}, deleted_readings={}", reply->scope, reply->deleted_readings);
        post_done(on_deleted);
      });
}

}  // namespace orvel_nuv::api
