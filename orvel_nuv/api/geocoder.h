#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/async_runtime/clock.h"
#include "qelt2/core/expected.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

inline constexpr std::string_view DEFAULT_GEOCODER_URL = "https://nominatim.openstreetmap.org";
inline constexpr std::string_view GEOCODER_USER_AGENT = "OrvelNuv/0.1";
inline constexpr std::string_view GEO_LOG_TARGET = "orvel_nuv::geo";

struct GeoPoint {
  double lat = 0;
  double lon = 0;
  bool operator==(const GeoPoint&) const = default;
};

// The query as the search service reads it: unreserved bytes kept, a space as "+", every other
// byte as upper-case "%XX".
std::string encode_geocode_query(std::string_view query);
// The first hit's "lat" and "lon", each a JSON string of a decimal number on the globe.
std::optional<GeoPoint> read_geocode_reply(std::string_view body);

// The point found, none when the service knows no such address, or why the service gave no
// answer (it could not be reached or it failed).
using GeocodeResult = qelt2::expected<std::optional<GeoPoint>, std::string>;

// Address lookups on a public search service, which allows one request a second: answers are
// cached, and requests wait their turn on `clock`. Blocking: call it from blocking work.
class Geocoder {
 public:
  explicit Geocoder(std::string base_url, qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

  GeocodeResult geocode(const std::string& query);

 private:
  void wait_for_turn();

  std::string base_url_;
  qelt2::async_runtime::Clock& clock_;
  std::mutex cache_mutex_;
  std::map<std::string, std::optional<GeoPoint>> cache_;
  // Held across a request, so that requests go out one at a time.
  std::mutex request_mutex_;
  std::optional<qelt2::async_runtime::Clock::TimePoint> last_request_;
};

using PointHandler = qelt2::MoveOnlyFunction<void(GeocodeResult)>;

// Looks `query` up as blocking work and hands the outcome to `done` on the UI thread.
void geocode_address_task(std::shared_ptr<Geocoder> geocoder, std::string query, PointHandler done);

// Looks the device's address up as blocking work and hands a found point to `found` on the UI
// thread; nothing found, nothing posted.
void device_geocode_task(std::shared_ptr<Geocoder> geocoder, std::string address,
                         qelt2::MoveOnlyFunction<void(GeoPoint)> found);

}  // namespace orvel_nuv::api
