#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/archive_delete.h"
#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_override.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

inline constexpr std::string_view READINGS_VIEW_LOG_TARGET = "orvel_nuv::pages::readings::readings_view";

// What one load of the readings page asks the server for.
struct ReadingsQuery {
  json::Uuid device_id;
  json::DateTime from;
  json::DateTime to;
  std::optional<models::DataKind> data_kind;
  bool operator==(const ReadingsQuery&) const = default;
};

// "/api/readings?device_id=…&from=…&to=…[&data_type=…]", times as "%Y-%m-%dT%H:%M:%SZ".
std::string readings_path(const ReadingsQuery& query);
// The same device and period at "/api/readings/overrides", without the kind.
std::string overrides_path(const ReadingsQuery& query);

ApiResult<std::vector<models::Reading>> get_readings(const ApiClient& client, const ReadingsQuery& query);
ApiResult<std::vector<models::ReadingOverride>> get_reading_overrides(const ApiClient& client,
                                                                      const ReadingsQuery& query);

struct ReadingsReply {
  ApiResult<std::vector<models::Reading>> readings;
  ApiResult<std::vector<models::ReadingOverride>> overrides;
};

// Sends both requests at once and returns when both have ended; it blocks like the calls.
ReadingsReply load_readings(const ApiClient& client, const ReadingsQuery& query);

// A load's outcome for the page: the readings and the overrides that apply to them.
struct LoadedReadings {
  std::vector<models::Reading> readings;
  // Empty when the overrides failed to load.
  std::vector<models::ReadingOverride> overrides;
};

// What to delete: every archive of a device ("all"), one day or one hour of it.
struct ArchiveDeletion {
  json::Uuid device_id;
  std::string scope;
  std::optional<models::DataKind> data_type{};
  std::optional<std::int32_t> year{};
  std::optional<std::uint32_t> month{};
  std::optional<std::uint32_t> day{};
  std::optional<std::uint32_t> hour{};
  bool operator==(const ArchiveDeletion&) const = default;
};

ApiResult<std::vector<models::Reading>> get_recent_readings(const ApiClient& client, std::uint32_t limit);
ApiResult<models::ReadingOverride> upsert_override(const ApiClient& client,
                                                   const models::ReadingOverrideRequest& request);
ApiResult<models::ArchiveStatusResponse> get_archive_status(const ApiClient& client, const json::Uuid& device_id,
                                                            std::int32_t year, std::optional<std::uint32_t> month);
ApiResult<models::ArchiveDeleteResponse> delete_archive(const ApiClient& client, const ArchiveDeletion& deletion);

// "/api/archive?device_id=…&scope=…" and the given parts in their fixed order.
std::string archive_deletion_path(const ArchiveDeletion& deletion);

// An edited value cell's text as a number, a comma read as the decimal point; none for text
// that is not a finite number ("abc", "inf", "nan").
std::optional<double> parse_override_value(std::string_view text);

using Done = qelt2::MoveOnlyFunction<void()>;

// Loads and hands the result to `on_loaded` on the UI thread, none when the readings failed;
// failures are logged.
void readings_load_task(ApiClient client, ReadingsQuery query,
                        qelt2::MoveOnlyFunction<void(std::optional<LoadedReadings>)> on_loaded);
// Saves the correction; `on_saved` runs on the UI thread once the server has stored it, and
// `on_refused` there with the error when it has not.
void save_reading_override_task(ApiClient client, models::ReadingOverrideRequest request, Done on_saved,
                                RefusalHandler on_refused);
// Hands the month's (or, without a month, the year's) statuses to `on_statuses` on the UI
// thread; none when the load failed (logged).
void archive_status_task(
    ApiClient client, json::Uuid device_id, std::int32_t year, std::optional<std::uint32_t> month,
    qelt2::MoveOnlyFunction<void(std::optional<std::vector<models::ArchiveStatus>>)> on_statuses);
// Deletes and, once the server has, runs `on_deleted` on the UI thread; a failure is logged and
// handed to `on_failed` there.
void delete_archive_task(ApiClient client, ArchiveDeletion deletion, Done on_deleted, RefusalHandler on_failed = {});

}  // namespace orvel_nuv::api
