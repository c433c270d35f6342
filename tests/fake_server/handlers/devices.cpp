/*
 * Serves the device list, its monthly reading counts, traffic entries and the spreadsheet import
 * from one route table. Plain record handling goes to the shared collection handlers, bound to the
 * device list at compile time. The monthly status first groups readings by device, then counts
 * each device's group against what the month should hold.
 */
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/fake_server/handlers/collection.h"
#include "tests/fake_server/handlers/device_import.h"
#include "tests/fake_server/handlers/params.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

constexpr std::string_view DEVICE_KEYS[] = {"id",         "name",           "device_type", "resource_type",
                                            "connection", "modbus_address", "enabled",     "created_at",
                                            "updated_at"};
// Passed to the handler templates as a reference argument, which needs an object with static
// storage; it also keeps a span over DEVICE_KEYS, so both must live as long as the routes.
constexpr Collection DEVICES{&Store::devices, "device", "Прибор", DEVICE_KEYS};

struct MonthCounts {
  unsigned hourly = 0, daily = 0, monthly = 0, errors = 0;
  std::string last;
};

using ReadingsOf = std::unordered_map<std::string, std::vector<const Json*>>;

// One pass over the readings, so a status list costs the readings plus the devices and not their product.
ReadingsOf readings_by_device(const Store& store) {
  ReadingsOf readings;
  for (const Json& reading : store.readings) readings[text_of(reading, "device_id")].push_back(&reading);
  return readings;
}

Json reading_status(const ReadingsOf& readings, const Json& device, std::chrono::year_month month) {
  using namespace std::chrono;
  // The month is the half-open range from `begin` to `end`: a reading at midnight on the 1st of
  // the next month belongs to that next month. Adding a month carries into the year, so December
  // 2024 ends at January 1, 2025.
  const TimePoint begin = sys_days(month / 1);
  const TimePoint end = sys_days((month + months(1)) / 1);
  MonthCounts counts;
  const std::string id = text_of(device, "id");
  static const std::vector<const Json*> none;
  const auto found = readings.find(id);
  for (const Json* reading : found == readings.end() ? none : found->second) {
    const auto at = parse_time(text_of(*reading, "timestamp"));
    if (!at || *at < begin || *at >= end) continue;
    const std::string kind = text_of(*reading, "data_type");
    counts.hourly += kind == "hourly";
    counts.daily += kind == "daily";
    counts.monthly += kind == "monthly";
    // A reading without a status compares as null and counts as an error. Errors and the last time
    // cover readings of any kind, not just the three counted above.
    counts.errors += reading->value("status", Json()) != "ok";
    // Compares formatted texts, which relies on format_time giving texts that sort in time order.
    // The initial empty string sorts before them all.
    counts.last = std::max(counts.last, format_time(*at));
  }
  // Last day minus first day, plus one: for February 2024 that is 28 + 1 = 29 days, so 696 hourly
  // readings are expected.
  const auto days_in_month = static_cast<unsigned>((sys_days(month / last).time_since_epoch() -
                                                    sys_days(month / 1).time_since_epoch()).count() + 1);
  return {{"device_id", id},
          {"hourly_count", counts.hourly},
          {"hourly_expected", days_in_month * 24},
          {"daily_count", counts.daily},
          {"daily_expected", days_in_month},
          {"monthly_count", counts.monthly},
          {"error_count", counts.errors},
          {"last_reading_at", counts.last.empty() ? Json() : Json(counts.last)}};
}

Response reading_statuses(Call& call) {
  const auto year = unsigned_param(call, "year", 9999);
  const auto month = unsigned_param(call, "month", 12);
  // The maximum of 12 already refuses month 13; zero passes unsigned_param and has to be refused
  // here.
  if (!year || !month || *month < 1) return error_reply(400, "нужны year и month (1-12)");
  const std::chrono::year_month ym{std::chrono::year(static_cast<int>(*year)), std::chrono::month(static_cast<unsigned>(*month))};
  const ReadingsOf readings = readings_by_device(call.state.store);
  Json statuses = Json::array();
  for (const Json& device : call.state.store.devices) statuses.push_back(reading_status(readings, device, ym));
  return json_reply(200, {{"statuses", statuses}});
}

// Takes entries from the front in stored order. A missing or unreadable limit means 10, and the
// cap at the list size keeps the end iterator within the list.
Response traffic_stats(Call& call) {
  const Records& traffic = call.state.store.traffic;
  const std::size_t limit = std::min<std::size_t>(unsigned_param(call, "limit").value_or(10), traffic.size());
  return json_reply(200, Records(traffic.begin(), traffic.begin() + static_cast<std::ptrdiff_t>(limit)));
}

// In this table the `{id}` paths use just PUT and DELETE, so they never compete with the fixed
// paths such as `reading-status`.
constexpr Route ROUTES[] = {
    {"GET", "/api/devices", "devices:read", list_of<DEVICES>},
    {"POST", "/api/devices", "devices:create", create_of<DEVICES>},
    {"GET", "/api/devices/reading-status", "readings:read", reading_statuses},
    {"GET", "/api/devices/traffic-stats", "devices:read", traffic_stats},
    {"POST", "/api/devices/import-xls", "devices:import", import_devices},
    {"PUT", "/api/devices/{id}", "devices:update", update_of<DEVICES>},
    {"DELETE", "/api/devices/{id}", "devices:delete", delete_of<DEVICES>},
};

}  // namespace

std::span<const Route> device_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
