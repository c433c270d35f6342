#include "qelt2/app/handler/secondary_clicks.h"

#include <gtest/gtest.h>

namespace qelt2::app::handler {
namespace {

using namespace std::chrono_literals;

TEST(SecondaryClicks, SecondPressWithinTimeAndPerAxisDistanceIsADoubleClick) {
  struct Case {
    std::chrono::microseconds after;
    Point second;
    bool double_click;
  };
  const Case cases[] = {
      {450ms, {14, 24}, true},           // 4 px on each axis: farther than 5 px by distance
      {499'999us, {10, 20}, true},       // 499 whole milliseconds
      {500ms, {10, 20}, false},
      {100ms, {14.9f, 20}, true},
      {100ms, {15, 20}, false},          // exactly 5 px on one axis
      {100ms, {10, 15}, false},
  };
  for (const Case& c : cases) {
    SecondaryClicks clicks;
    const SecondaryClicks::TimePoint start{};
    EXPECT_FALSE(clicks.press(start, {10, 20}));
    EXPECT_EQ(clicks.press(start + c.after, c.second), c.double_click)
        << c.after.count() << "us at " << c.second.x << "," << c.second.y;
  }
}

TEST(SecondaryClicks, EveryPressIsRecorded) {
  SecondaryClicks clicks;
  const SecondaryClicks::TimePoint start{};
  EXPECT_FALSE(clicks.press(start, {0, 0}));
  EXPECT_TRUE(clicks.press(start + 300ms, {1, 1}));
  // A third quick press pairs with the second one.
  EXPECT_TRUE(clicks.press(start + 600ms, {2, 2}));
  // A slow press still becomes the new reference.
  EXPECT_FALSE(clicks.press(start + 2s, {100, 100}));
  EXPECT_TRUE(clicks.press(start + 2s + 400ms, {103, 97}));
}

}  // namespace
}  // namespace qelt2::app::handler
