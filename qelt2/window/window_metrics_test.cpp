/*
 * Pins down how the size functions treat ordinary and degenerate input: zero sides, a scale factor
 * of 0 or NaN, and insets larger than the window. Expected sizes are compared exactly, the text
 * scale with a float tolerance.
 */
#include "qelt2/window/window_metrics.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qelt2::window {
namespace {

TEST(WindowMetrics, SizesNeverCollapse) {
  EXPECT_EQ(surface_size({0, 0}), (PixelSize{1, 1}));
  EXPECT_EQ(surface_size({800, 0}), (PixelSize{800, 1}));
  EXPECT_EQ(logical_size({2560, 1600}, 2.0), (LogicalSize{1280, 800}));
  // 1 / 1.5 is about 0.67 and 0 / 1.5 is 0; both are raised to 1.
  EXPECT_EQ(logical_size({1, 0}, 1.5), (LogicalSize{1, 1}));
}

TEST(WindowMetrics, TreeSizeIsPhysicalOverScaleAndNeverNaN) {
  EXPECT_EQ(tree_logical_size({1600, 1200}, 2.0), (LogicalSize{800, 600}));
  EXPECT_EQ(tree_logical_size({0, 10}, 1.0), (LogicalSize{0, 10}));
  EXPECT_EQ(tree_logical_size({10, 10}, 0.0), (LogicalSize{0, 0}));
  EXPECT_EQ(tree_logical_size({10, 10}, std::nan("")), (LogicalSize{0, 0}));
}

// A NaN scale ends at the lower bound, 0.1.
TEST(WindowMetrics, TextScaleStaysInRange) {
  struct Case {
    double scale;
    float text;
  } cases[] = {{1.0, 1.0f}, {1.25, 1.25f}, {0.01, 0.1f}, {12.0, 8.0f}, {std::nan(""), 0.1f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(text_scale_factor(c.scale), c.text) << c.scale;
}

// In the third case the width is 50 - 40 - 40 = -30 and stays so, while the height of 30 - 20 - 20
// = -10 becomes 0.
TEST(WindowMetrics, LayoutSizeLessInsetsHeightNotBelowZeroAndFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    LogicalSize logical;
    LayoutInsets insets;
    LogicalSize available;
  } cases[] = {
      {{400, 300}, {}, {400, 300}},
      {{400, 300}, {.left = 40, .top = 10, .right = 20, .bottom = 30}, {340, 260}},
      {{50, 30}, {.left = 40, .top = 20, .right = 40, .bottom = 20}, {-30, 0}},
      {{inf, 300}, {}, {0, 300}},
      {{400, std::nanf("")}, {}, {400, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(available_layout_size(c.logical, c.insets), c.available) << c.logical.width << "x" << c.logical.height;
  }
}

}  // namespace
}  // namespace qelt2::window
