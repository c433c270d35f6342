/*
 * Pins the edges of the traffic texts: unit boundaries, rounding, the poor threshold and values
 * outside the normal range.
 */
#include "orvel_nuv/pages/dashboard/traffic_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel_nuv::pages::dashboard {
namespace {

TEST(DashboardTrafficTexts, BytesTakeTheLargestUnitWithOneDecimal) {
  // The largest uint64 becomes 2^64 as a double, and divided by 2^30 that is 17179869184.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 B"},          {1023, "1023 B"},         {1024, "1.0 KB"},
      {1'572'864, "1.5 MB"}, {1'073'741'823, "1024.0 MB"}, {1'073'741'824, "1.0 GB"},
      {std::numeric_limits<std::uint64_t>::max(), "17179869184.0 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(format_traffic_bytes(bytes), text) << bytes;
}

TEST(DashboardTrafficTexts, RatesRoundHalfAwayFromZeroAndBelowSeventyPercentArePoor) {
  struct Case {
    float rate;
    std::int32_t percent;
    bool poor;
  };
  // A rate of 0.7 equals the threshold and is not poor, as the comparison is strict. NaN compares
  // false, so it is not poor either, though its percentage is 0 like that of the poor rate 0.
  const Case cases[] = {{0.995f, 100, false}, {0.994f, 99, false}, {0.7f, 70, false}, {0.69f, 69, true},
                        {0, 0, true},         {1e12f, std::numeric_limits<std::int32_t>::max(), false},
                        {std::nanf(""), 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(traffic_percent(c.rate), c.percent) << c.rate;
    EXPECT_EQ(traffic_is_poor(c.rate), c.poor) << c.rate;
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
