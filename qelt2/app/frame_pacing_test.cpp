/*
 * Checks the interval arithmetic and the pacer with made-up time points, so nothing sleeps and
 * results are exact.
 */
#include "qelt2/app/frame_pacing.h"

#include <gtest/gtest.h>

namespace qelt2::app {
namespace {

using namespace std::chrono_literals;

TEST(FramePacing, TheIntervalIsOneRefreshAndSixtyHertzWhereTheDisplayReportsNone) {
  const struct {
    int hz;
    // Integer division drops the fraction: 1,000,000,000 / 144 gives 6,944,444 ns.
    std::chrono::nanoseconds interval;
  } cases[] = {{60, 16'666'666ns}, {144, 6'944'444ns}, {30, 33'333'333ns}, {0, 16'666'666ns}, {-1, 16'666'666ns}};
  for (const auto& c : cases) EXPECT_EQ(refresh_interval(c.hz), c.interval) << c.hz;
}

TEST(FramePacing, AFrameWaitsOnlyForWhatIsLeftOfTheIntervalSinceThePreviousFrame) {
  FramePacer pacer;
  const FramePacer::Clock::time_point start{10s};
  EXPECT_EQ(pacer.wait_before_frame(start), 0ns) << "the first frame starts at once";
  pacer.frame_started(start, 16ms);
  EXPECT_EQ(pacer.wait_before_frame(start), 16ms);
  EXPECT_EQ(pacer.wait_before_frame(start + 10ms), 6ms);
  EXPECT_EQ(pacer.wait_before_frame(start + 16ms), 0ns);
  EXPECT_EQ(pacer.wait_before_frame(start + 1s), 0ns) << "a late frame does not catch up";
  // The late start sets the new base: due at start + 1016 ms, so 15 ms remain one millisecond
  // later.
  pacer.frame_started(start + 1s, 16ms);
  EXPECT_EQ(pacer.wait_before_frame(start + 1s + 1ms), 15ms);
}

}  // namespace
}  // namespace qelt2::app
