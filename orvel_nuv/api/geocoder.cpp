/*
 * Turns an address into a point through a web search service, with a cache in front and requests
 * spaced out. A lookup tries the cache, queues for the request lock, tries the cache again, waits
 * until a second has passed since the last exchange, and then sends. Any 2xx reply is cached, with
 * or without a point, while failures are logged and returned uncached. The two tasks run this
 * blocking lookup on a worker and post the result to the UI thread.
 */
#include "orvel_nuv/api/geocoder.h"

#include <cmath>

#include <fmt/format.h>

#include "orvel_nuv/api/call_task.h"
#include "orvel_nuv/json/document.h"
#include "orvel_nuv/json/value.h"
#include "qelt2/core/log.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/net/http.h"

namespace orvel_nuv::api {

namespace {

using namespace std::chrono_literals;

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

const json::Value* member(const json::Value::Object& object, std::string_view key) {
  for (const auto& [name, value] : object)
    if (name == key) return &value;
  return nullptr;
}

// Gives none if the member is missing, is not a JSON string, or lies outside -limit to limit. NaN
// needs the finite check, as its comparison with the limit is false.
std::optional<double> decimal_member(const json::Value::Object& object, std::string_view key, double limit) {
  const auto* value = member(object, key);
  const auto* text = value ? value->as_string() : nullptr;
  if (!text) return std::nullopt;
  const auto number = qelt2::parse_f64(*text);
  if (!number || !std::isfinite(*number) || std::fabs(*number) > limit) return std::nullopt;
  return *number;
}

GeocodeResult failed(std::string reason) {
  qelt2::log::logger(GEO_LOG_TARGET).warn("address search failed: {}", reason);
  return qelt2::unexpected(std::move(reason));
}

}  // namespace

std::string encode_geocode_query(std::string_view query) {
  std::string out;
  // Bytes are taken as unsigned so that those above 0x7F format as two hex digits and not as a
  // negative number: "у" is D1 83 in UTF-8 and becomes "%D1%83".
  for (const unsigned char c : query) {
    if (is_unreserved(c))
      out += static_cast<char>(c);
    else if (c == ' ')
      out += '+';
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::optional<GeoPoint> read_geocode_reply(std::string_view body) {
  const auto reply = json::from_text<json::Value>(body);
  const auto* hits = reply ? reply->as_array() : nullptr;
  if (!hits || hits->empty()) return std::nullopt;
  const auto* hit = hits->front().as_object();
  if (!hit) return std::nullopt;
  const auto lat = decimal_member(*hit, "lat", 90);
  const auto lon = decimal_member(*hit, "lon", 180);
  if (!lat || !lon) return std::nullopt;
  return GeoPoint{*lat, *lon};
}

Geocoder::Geocoder(std::string base_url, qelt2::async_runtime::Clock& clock)
    : base_url_(std::move(base_url)), clock_(clock) {}

GeocodeResult Geocoder::geocode(const std::string& query) {
  {
    // Held only for the lookup, so cached answers are returned even while another thread's request
    // is under way.
    std::lock_guard lock(cache_mutex_);
    if (const auto hit = cache_.find(query); hit != cache_.end()) return hit->second;
  }
  // Taken after the cache lock has been released and before it is taken again. It also guards
  // `last_request_`, so wait_for_turn() must run under it.
  std::lock_guard turn(request_mutex_);
  {
    // A lookup of the same text may have finished while this one waited its turn.
    std::lock_guard lock(cache_mutex_);
    if (const auto hit = cache_.find(query); hit != cache_.end()) return hit->second;
  }
  wait_for_turn();
  qelt2::net::HttpRequest request;
  request.url = fmt::format("{}/search?q={}&format=json&limit=1", base_url_, encode_geocode_query(query));
  request.headers.push_back({"User-Agent", std::string(GEOCODER_USER_AGENT)});
  const auto response = qelt2::net::send(request);
  // Set after the exchange and before its result is checked, so the pause counts from the end of
  // the request and follows failed ones too.
  last_request_ = clock_.now();
  // A failed exchange is not remembered, so that the next search asks again.
  if (!response) return failed(response.error().message);
  if (response->status < 200 || response->status > 299)
    return failed(fmt::format("the service answered {}", response->status));
  auto point = read_geocode_reply(response->body);
  std::lock_guard lock(cache_mutex_);
  cache_[query] = point;
  return point;
}

void Geocoder::wait_for_turn() {
  if (!last_request_) return;
  // If the last exchange ended at 10.0 s and it is now 10.3 s, the thread sleeps for 0.7 s.
  const auto due = *last_request_ + 1s;
  if (const auto now = clock_.now(); now < due) clock_.sleep_for(due - now);
}

void geocode_address_task(std::shared_ptr<Geocoder> geocoder, std::string query, PointHandler done) {
  spawn_and_post([geocoder = std::move(geocoder), query = std::move(query)] { return geocoder->geocode(query); },
                 std::move(done));
}

void device_geocode_task(std::shared_ptr<Geocoder> geocoder, std::string address,
                         qelt2::MoveOnlyFunction<void(GeoPoint)> found) {
  qelt2::async_runtime::spawn_blocking(
      [geocoder = std::move(geocoder), address = std::move(address), found = std::move(found)]() mutable {
        // The first test rules out a failed lookup, the second an address without a point; only
        // then is the double dereference valid.
        if (const auto point = geocoder->geocode(address); point && *point) post_value(**point, std::move(found));
      });
}

}  // namespace orvel_nuv::api
