/*
 * Splits the wall clock's time into whole seconds and nanoseconds.
 */
#include "orvel_nuv/json/now.h"

#include "qelt2/async_runtime/wall_clock.h"

namespace orvel_nuv::json {

DateTime now() {
  using namespace std::chrono;
  const auto at = time_point_cast<nanoseconds>(qelt2::async_runtime::wall_clock().now());
  // Floor, unlike a truncating cast, keeps nanos non-negative before 1970.
  const auto seconds = floor<std::chrono::seconds>(at);
  return {seconds, static_cast<std::uint32_t>((at - seconds).count())};
}

}  // namespace orvel_nuv::json
