/*
 * Serves the archive status of a device and deletes archive records by scope. A deletion is first
 * reduced to an ArchiveScope, which then selects both the readings to erase and the status months
 * to update, so the two stay in step. Dates narrow the scope step by step, from everything down to
 * a single hour. Requests are checked in full before the store is touched.
 */
#include <algorithm>

#include "tests/fake_server/handlers/params.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

// What a deletion removes: the device's records, narrowed by kind and by the date parts given.
struct ArchiveScope {
  std::string device_id;
  std::string scope;
  std::optional<std::string> data_type;
  // An empty part does not narrow the deletion: without a day, for example, the whole month is
  // meant.
  std::optional<std::uint64_t> year, month, day, hour;

  bool covers_reading(const Json& reading) const {
    if (text_of(reading, "device_id") != device_id) return false;
    if (data_type && text_of(reading, "data_type") != *data_type) return false;
    // A reading whose timestamp cannot be parsed is never covered, even when no date part was
    // given.
    const auto at = parse_time(text_of(reading, "timestamp"));
    if (!at) return false;
    using namespace std::chrono;
    // Splits the time into its day and the full hours since midnight: 10:30 on 1 December gives
    // that date and hour 10, so hour 10 covers 10:00 up to 11:00.
    const auto day_start = floor<days>(*at);
    const year_month_day date(day_start);
    const auto hours_in = duration_cast<hours>(*at - day_start).count();
    return (!year || static_cast<int>(date.year()) == static_cast<int>(*year)) &&
           (!month || static_cast<unsigned>(date.month()) == *month) &&
           (!day || static_cast<unsigned>(date.day()) == *day) && (!hour || hours_in == static_cast<long>(*hour));
  }
};

// The days (or hours of the day) that a deletion clears from one archive-status month.
void clear_status(Json& status, const ArchiveScope& scope) {
  // On a missing key this adds a null entry, which the check below turns away because it is not an
  // object.
  Json& days = status["days"];
  if (!days.is_object()) return;
  if (!scope.day) return days.clear();
  // Days are keyed by their number without a leading zero, so the first of the month is "1".
  const std::string key = std::to_string(*scope.day);
  if (!days.contains(key)) return;
  if (!scope.hour) return static_cast<void>(days.erase(key));
  // A day holds either a list of hours or a bare count, meaning that many hours from 0. One hour
  // cannot be taken out of a count, so it is written out first: 3 becomes 0, 1, 2, and clearing
  // hour 1 leaves 0 and 2.
  Json hours = days[key].is_number_unsigned() ? Json::array() : days[key];
  if (days[key].is_number_unsigned())
    for (std::uint64_t h = 0; h < days[key].get<std::uint64_t>(); ++h) hours.push_back(h);
  Json kept = Json::array();
  for (const Json& h : hours)
    if (h != *scope.hour) kept.push_back(h);
  // The day keeps its key even when its last hour is gone; it then holds an empty list.
  days[key] = kept;
}

// Picks whole status months; the day and hour are left to clear_status. With neither year nor
// month set, each month of the device matches.
bool status_in_scope(const Json& status, const ArchiveScope& scope) {
  return text_of(status, "device_id") == scope.device_id &&
         (!scope.data_type || text_of(status, "data_type") == *scope.data_type) &&
         (!scope.year || status.value("year", 0) == static_cast<int>(*scope.year)) &&
         (!scope.month || status.value("month", 0u) == *scope.month);
}

Response archive_status(Call& call) {
  const std::string device_id = uuid_param(call, "device_id");
  const auto year = unsigned_param(call, "year", 9999);
  const auto month = unsigned_param(call, "month", 12);
  // The month is optional, but one that was sent and could not be read is an error. Ignoring it
  // would quietly answer for the whole year.
  if (device_id.empty() || !year || (call.query.get("month") && !month)) return error_reply(400, "нужны device_id и year");
  if (!find_by_id(call.state.store.devices, device_id)) return not_found("Прибор");
  Json statuses = Json::array();
  for (const Json& status : call.state.store.archive_statuses)
    if (text_of(status, "device_id") == device_id && status.value("year", 0) == static_cast<int>(*year) &&
        (!month || status.value("month", 0u) == *month))
      statuses.push_back(status);
  return json_reply(200, {{"statuses", statuses}});
}

constexpr std::string_view SCOPES[] = {"all", "month", "day", "hour"};

Response delete_archive(Call& call) {
  // The values follow the order in which ArchiveScope declares its fields, so the two must be
  // changed together.
  ArchiveScope scope{uuid_param(call, "device_id"),       call.query.get("scope").value_or(""),
                     call.query.get("data_type"),         unsigned_param(call, "year", 9999),
                     unsigned_param(call, "month", 12),   unsigned_param(call, "day", 31),
                     unsigned_param(call, "hour", 23)};
  if (scope.device_id.empty() || std::ranges::find(SCOPES, scope.scope) == std::end(SCOPES))
    return error_reply(400, "нужны device_id и scope (all, month, day, hour)");
  const bool needs_day = scope.scope == "day" || scope.scope == "hour";
  // Each scope needs its own date part and the larger ones: an hour needs year, month, day and
  // hour, while "all" needs none.
  if ((scope.scope != "all" && (!scope.year || !scope.month)) || (needs_day && !scope.day) ||
      (scope.scope == "hour" && !scope.hour))
    return error_reply(400, "для scope month, day и hour нужны year, month (day, hour)");
  // Drops date parts finer than the scope asks for, since the matching looks at the parts and not
  // at the scope name. With scope=month and day=5 the day is dropped and the whole month goes. The
  // data type still narrows any scope.
  if (scope.scope == "all") scope.year = scope.month = std::nullopt;
  if (!needs_day) scope.day = std::nullopt;
  if (scope.scope != "hour") scope.hour = std::nullopt;
  Store& store = call.state.store;
  if (!find_by_id(store.devices, scope.device_id)) return not_found("Прибор");
  // std::erase_if returns how many readings it removed, which the reply passes on.
  const auto removed = std::erase_if(store.readings, [&](const Json& r) { return scope.covers_reading(r); });
  for (Json& status : store.archive_statuses)
    if (status_in_scope(status, scope)) clear_status(status, scope);
  return json_reply(200, {{"deleted_readings", removed}, {"scope", scope.scope}, {"entity_id", scope.device_id}});
}

// Recomputes nothing: it reports the number of stored status months and leaves them unchanged.
Response rebuild(Call& call) { return json_reply(200, {{"rebuilt", call.state.store.archive_statuses.size()}}); }

constexpr Route ROUTES[] = {
    {"GET", "/api/archive-status", "archives:read", archive_status},
    {"POST", "/api/archive-status/rebuild", "server:config:update", rebuild},
    {"DELETE", "/api/archive", "archives:delete", delete_archive},
};

}  // namespace

std::span<const Route> archive_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
