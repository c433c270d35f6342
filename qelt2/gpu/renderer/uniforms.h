#pragma once

#include <cstdint>

// The uniform blocks and the full-screen vertex as the programs read them (std140 layouts).
namespace qelt2::gpu::renderer {

struct Uniforms {
  float resolution[2] = {0, 0};
  float time = 0;
  float _padding = 0;
  float clip_rect[4] = {0, 0, 0, 0};
  float clip_corner_radius[4] = {0, 0, 0, 0};
};
static_assert(sizeof(Uniforms) == 48);

struct BlurUniforms {
  float resolution[2] = {0, 0};
  float direction[2] = {0, 0};
  float radius = 0;
  float uv_scale = 1;  // source share over destination share
  float extent = 1;    // the source image's share of its texture
  float weights = 1;   // the sum of the weights of every tap
  // The blur's pairs of neighbouring taps on each side, two a row: the offset in texels of the
  // pair's one linear fetch, and the pair's weight (`blur_uniforms` fills them).
  float taps[8][4] = {};
};
static_assert(sizeof(BlurUniforms) == 160);

struct PostProcessUniforms {
  float resolution[2] = {0, 0};
  float effect_type = 0;
  float intensity = 0;
  float params[4] = {0, 0, 0, 0};
  float time = 0;
  float _pad1 = 0;
  float _pad2 = 0;
  float _pad3 = 0;
  float params2[4] = {0, 0, 0, 0};
  float bounds[4] = {0, 0, 0, 0};
  // The stages run after the first in the same pass.
  float then_intensity[4] = {0, 0, 0, 0};
  float then_params[3][4] = {};
  float then_params2[3][4] = {};
};
static_assert(sizeof(PostProcessUniforms) == 192);

struct FullscreenVertex {
  float position[2];
  float uv[2];
};
static_assert(sizeof(FullscreenVertex) == 16);

}  // namespace qelt2::gpu::renderer
