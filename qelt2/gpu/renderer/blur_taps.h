#pragma once

#include <array>

#include "qelt2/gpu/renderer/uniforms.h"

namespace qelt2::gpu::renderer {

// The blur block of a pass with its taps' weights and offsets worked out once, rather than by
// every pixel: a Gaussian of σ = radius / 3 over up to 32 texels each side.
BlurUniforms blur_uniforms(std::array<float, 2> resolution, std::array<float, 2> direction, float radius,
                           float uv_scale = 1, float extent = 1);

}  // namespace qelt2::gpu::renderer
