/*
 * Installs a manual wall clock and checks that now() follows it, both after and before 1970.
 */
#include "orvel_nuv/json/now.h"

#include <gtest/gtest.h>

#include "qelt2/async_runtime/manual_wall_clock.h"

namespace orvel_nuv::json {
namespace {

using namespace std::chrono;
using qelt2::async_runtime::ManualWallClock;

TEST(Now, ReadsTheInstalledWallClockToTheNanosecond) {
  const auto at = sys_days(2026y / December / 27) + 23h + 30min + 5s + 123456789ns;
  ManualWallClock clock(time_point_cast<system_clock::duration>(at));
  qelt2::async_runtime::set_wall_clock(&clock);
  EXPECT_EQ(format_rfc3339(now()), "2026-12-27T23:30:05.123456789Z");
  // Half a second before 1970 must give second 59 and .500, not a negative fraction.
  clock.set(time_point_cast<system_clock::duration>(sys_days(1969y / December / 31) + 23h + 59min + 59s + 500ms));
  EXPECT_EQ(format_rfc3339(now()), "1969-12-31T23:59:59.500Z");
  // Uninstalls the local clock before it goes out of scope; real time must then return.
  qelt2::async_runtime::set_wall_clock(nullptr);
  EXPECT_LT(abs(now().seconds - floor<seconds>(system_clock::now())), 1min);
}

}  // namespace
}  // namespace orvel_nuv::json
