/*
 * Answers queries over readings and their manual overrides, and stores new overrides. The two
 * period queries share one parser and one filter, while the recent list sorts a copy of all
 * readings. An override is identified by device, kind, parameter and time; times are compared
 * after parsing, so two spellings of the same moment match.
 */
#include <algorithm>

#include "tests/fake_server/handlers/params.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

// The device, period and optional kind of a readings or overrides query.
struct PeriodQuery {
  std::string device_id;
  TimePoint from;
  TimePoint to;
  std::optional<std::string> data_type;

  // Both ends of the period are included, unlike the monthly status count. A record whose
  // timestamp does not parse is never covered.
  bool covers(const Json& record) const {
    if (text_of(record, "device_id") != device_id) return false;
    if (data_type && text_of(record, "data_type") != *data_type) return false;
    const auto at = parse_time(text_of(record, "timestamp"));
    return at && *at >= from && *at <= to;
  }
};

// Gives either a complete query or the response to send back. Malformed input is 400 and is
// checked before the device lookup's 404. A `from` later than `to` is not refused; it simply
// matches nothing.
qelt2::expected<PeriodQuery, Response> period_query(const Call& call) {
  const std::string device_id = uuid_param(call, "device_id");
  const auto from = parse_time(call.query.get("from").value_or(""));
  const auto to = parse_time(call.query.get("to").value_or(""));
  if (device_id.empty() || !from || !to) return qelt2::unexpected(error_reply(400, "нужны device_id, from и to"));
  if (!find_by_id(call.state.store.devices, device_id)) return qelt2::unexpected(not_found("Прибор"));
  return PeriodQuery{device_id, *from, *to, call.query.get("data_type")};
}

Records matching(const Records& records, const PeriodQuery& query) {
  Records out;
  std::ranges::copy_if(records, std::back_inserter(out), [&](const Json& r) { return query.covers(r); });
  return out;
}

Response readings(Call& call) {
  const auto query = period_query(call);
  if (!query) return query.error();
  return json_reply(200, matching(call.state.store.readings, *query));
}

Response overrides(Call& call) {
  auto query = period_query(call);
  if (!query) return query.error();
  // Overrides are returned for every kind, so a data_type in the query has no effect here.
  query->data_type.reset();
  return json_reply(200, {{"overrides", matching(call.state.store.overrides, *query)}});
}

Response recent(Call& call) {
  Records latest = call.state.store.readings;
  const auto newest_first = [](const Json& a, const Json& b) {
    // An empty optional compares less than any time, so readings with unreadable timestamps sort
    // last.
    return parse_time(text_of(a, "timestamp")) > parse_time(text_of(b, "timestamp"));
  };
  // Capping at the list size keeps the middle iterator valid. The partial sort then orders just
  // the first `limit` entries; the rest are in no set order and are cut off.
  const std::size_t limit = std::min<std::size_t>(unsigned_param(call, "limit").value_or(20), latest.size());
  std::ranges::partial_sort(latest, latest.begin() + static_cast<std::ptrdiff_t>(limit), newest_first);
  latest.resize(limit);
  return json_reply(200, latest);
}

// The value of `param` in the reading of that device, time and kind, or null.
Json original_value(const Store& store, const Json& request) {
  for (const Json& reading : store.readings) {
    if (text_of(reading, "device_id") != text_of(request, "device_id") ||
        text_of(reading, "data_type") != text_of(request, "data_type") ||
        parse_time(text_of(reading, "timestamp")) != parse_time(text_of(request, "timestamp")))
      continue;
    for (const Json& value : reading.value("values", Json::array()))
      if (text_of(value, "name") == text_of(request, "param_name")) return value.value("value", Json());
  }
  return nullptr;
}

bool same_target(const Json& a, const Json& b) {
  return text_of(a, "device_id") == text_of(b, "device_id") && text_of(a, "data_type") == text_of(b, "data_type") &&
         text_of(a, "param_name") == text_of(b, "param_name") &&
         parse_time(text_of(a, "timestamp")) == parse_time(text_of(b, "timestamp"));
}

// Creates an override or updates the one with the same target. If 5 is sent and then 7 for one
// target, the second call keeps the id, original_value and created_at of the first and changes
// override_value and updated_at.
Response upsert_override(Call& call) {
  auto body = body_object(call);
  if (!body || !parse_time(text_of(*body, "timestamp")) || text_of(*body, "param_name").empty() ||
      text_of(*body, "data_type").empty() || !body->contains("override_value") || !(*body)["override_value"].is_number())
    return error_reply(400, "нужны device_id, timestamp, data_type, param_name и override_value");
  (*body)["device_id"] = normalize_uuid(text_of(*body, "device_id"));
  if (!find_by_id(call.state.store.devices, text_of(*body, "device_id"))) return not_found("Прибор");
  Records& overrides = call.state.store.overrides;
  const auto it = std::ranges::find_if(overrides, [&](const Json& o) { return same_target(o, *body); });
  const std::string stamp = format_time(now());
  // Works on a copy; `it` stays valid until the end because the override list is not touched
  // before the final write.
  Json record = it != overrides.end() ? *it
                                      : Json{{"id", new_uuid()},
                                             {"original_value", original_value(call.state.store, *body)},
                                             {"original_text", nullptr},
                                             {"created_at", stamp}};
  for (const char* key : {"device_id", "timestamp", "data_type", "param_name", "override_value"}) record[key] = (*body)[key];
  // Text and comment are taken from the body each time: leaving them out of a later request resets
  // them to null.
  record["override_text"] = body->value("override_text", Json());
  record["comment"] = body->value("comment", Json());
  record["user_id"] = text_of(*call.user, "id");
  record["user_name"] = text_of(*call.user, "username");
  record["updated_at"] = stamp;
  // A target with no matching reading has no original value, so 0 is stored in place of null.
  if (record["original_value"].is_null()) record["original_value"] = 0;
  if (it != overrides.end())
    *it = record;
  else
    overrides.push_back(record);
  return json_reply(200, record);
}

constexpr Route ROUTES[] = {
    {"GET", "/api/readings", "readings:read", readings},
    {"GET", "/api/readings/recent", "readings:read", recent},
    {"GET", "/api/readings/overrides", "readings:read", overrides},
    {"PUT", "/api/readings/override", "devices:update", upsert_override},
};

}  // namespace

std::span<const Route> reading_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
