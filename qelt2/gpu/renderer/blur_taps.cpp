/*
 * Fills a blur pass's uniforms with up to 16 fetches for one side of the kernel, counting each
 * weight twice in the total for the mirrored side.
 */
#include "qelt2/gpu/renderer/blur_taps.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::gpu::renderer {

BlurUniforms blur_uniforms(std::array<float, 2> resolution, std::array<float, 2> direction, float radius,
                           float uv_scale, float extent) {
  BlurUniforms block{{resolution[0], resolution[1]}, {direction[0], direction[1]}, radius, uv_scale, extent};
  const float sigma = std::fmax(radius / 3.0f, 0.5f);
  const auto weight = [sigma](int i) {
    const auto fi = static_cast<float>(i);
    return std::exp(-fi * fi / (2.0f * sigma * sigma));
  };
  const int n = std::min(saturating_cast<int>(std::ceil(radius)), 32);
  // Each pair of neighbouring taps shares one linear fetch, placed between their texels by their weights.
  for (int i = 1, pair = 0; i <= n; i += 2, ++pair) {
    const float w1 = weight(i);
    // With an odd count the last tap has no partner, and its fetch stays on its own texel.
    const float w2 = i < n ? weight(i + 1) : 0.0f;
    const float w = w1 + w2;
    float* row = block.taps[pair / 2] + 2 * (pair % 2);
    // Radius 3 gives σ = 1: weights 0.607 and 0.135 share a fetch at 1 + 0.135 / 0.742 ≈ 1.18.
    row[0] = static_cast<float>(i) + w2 / w;
    row[1] = w;
    block.weights += 2.0f * w;
  }
  return block;
}

}  // namespace qelt2::gpu::renderer
