#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "qelt2/gpu/renderer/render_step.h"

namespace qelt2::gpu::renderer {

// Per texture-pool entry of `count`: true when every step that reads the entry takes each pixel
// from the same place (draws, colour effects, composites) into the scene or into another such
// entry. The frame then needs the entry only inside its damage, as the scene; an entry that a
// blur or a moving effect reads is needed around it too.
std::vector<bool> damage_bound_entries(std::span<const RenderStep> plan, std::size_t count);

}  // namespace qelt2::gpu::renderer
