#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "qelt2/gpu/renderer/render_step.h"
#include "qelt2/render/display_list/geometry.h"
#include "qelt2/render/display_list/layer_effect.h"

namespace qelt2::gpu::renderer {

// Absent for kinds the post-process program does not run.
std::optional<PostProcessParams> post_process_params(const render::display_list::LayerEffect& effect);

// Post-process effect types whose pixel can take its alpha from another place of the layer
// (distortions, pixelation); the others leave transparent pixels transparent.
bool moves_pixels(float effect_type);

// Post-process effect types whose pixel follows from the same pixel of the layer alone, the
// same in every frame (colour changes); the others read around it or change with time.
bool keeps_pixels_local(float effect_type);

// How far a two-pass blur of `radius` pixels carries a pixel: each pass's taps and the texel
// that its linear filtering mixes in.
float blur_spread(float radius);

// How far around its region a backdrop blur of `radius` reads the scene, reduced copies and all.
float backdrop_reach(float radius);

// The side, in pixels of the scene, of the block that a texel of the reduced copy a backdrop
// blur of `radius` runs on averages; 1 when it runs on the scene itself.
std::uint32_t backdrop_block(float radius);

// A closed effect region: its effect, the pool entry it was drawn into, its bounds and the
// target that was current when it began.
struct EffectRegion {
  const render::display_list::LayerEffect& effect;
  std::size_t entry = 0;
  render::display_list::Rect bounds;
  RenderTarget parent;
};

// Takes a free texture-pool entry (recorded by the caller for release after the frame).
using AcquireEntry = std::function<std::size_t()>;

// Appends the steps that blur the scene under a backdrop region of `bounds` and composite the
// result onto `target`, over which the region's content is then drawn as it is.
void expand_backdrop_blur(float radius, const render::display_list::Rect& bounds, RenderTarget target,
                          const AcquireEntry& acquire, std::vector<RenderStep>& steps);

// Appends the steps that process the region and ends with one composite onto its parent; a
// backdrop blur's region is no layer (`expand_backdrop_blur`).
void expand_effect(const EffectRegion& region, float time, const AcquireEntry& acquire,
                   std::vector<RenderStep>& steps);

}  // namespace qelt2::gpu::renderer
