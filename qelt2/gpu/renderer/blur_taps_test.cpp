#include "qelt2/gpu/renderer/blur_taps.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qelt2::gpu::renderer {
namespace {

// The pairs stand for the discrete Gaussian over 1..n texels each side: each pair's one fetch
// carries the weight of its two taps and, placed between them, their mean offset.
TEST(BlurTaps, PairsKeepTheWeightAndMeanOffsetOfTheirTwoTaps) {
  struct Case {
    float radius;
    int taps;  // each side
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{6.5f, 7}, Case{14, 14}, Case{100, 32}}) {
    const BlurUniforms block = blur_uniforms({640, 480}, {0, 1}, c.radius, 2, 0.5f);
    EXPECT_EQ(block.resolution[0], 640);
    EXPECT_EQ(block.direction[1], 1);
    EXPECT_EQ(block.uv_scale, 2);
    EXPECT_EQ(block.extent, 0.5f);
    const double sigma = std::fmax(c.radius / 3.0, 0.5);
    const auto gauss = [&](int i) { return i > c.taps ? 0.0 : std::exp(-i * i / (2 * sigma * sigma)); };
    double total = 1;
    for (int i = 1; i <= c.taps; ++i) total += 2 * gauss(i);
    EXPECT_NEAR(block.weights, total, 1e-4 * total) << c.radius;
    for (int pair = 0; pair < 16; ++pair) {
      const float* row = block.taps[pair / 2] + 2 * (pair % 2);
      const int i = 2 * pair + 1;
      const double weight = gauss(i) + gauss(i + 1);
      EXPECT_NEAR(row[1], weight, 1e-5) << c.radius << " pair " << pair;
      if (weight > 0) {
        EXPECT_NEAR(row[0], (i * gauss(i) + (i + 1) * gauss(i + 1)) / weight, 1e-4) << c.radius;
      }
    }
  }
}

}  // namespace
}  // namespace qelt2::gpu::renderer
