#pragma once

#include <array>
#include <span>
#include <vector>

#include "qelt2/gpu/renderer/effects.h"
#include "qelt2/gpu/renderer/render_step.h"
#include "qelt2/render/batcher/draw_batch.h"

namespace qelt2::gpu::renderer {

// The frame's steps in one pass over the batch list: geometry batches with vertices are
// numbered in order (the uploaded batches), effect regions draw into pool entries taken with
// `acquire` and end in their effect's steps. Regions left open are never composited. A backdrop
// blur's region is none: its blurred backdrop goes onto the current target, then its content.
std::vector<RenderStep> build_frame_plan(std::span<const render::batcher::DrawBatch> batches,
                                         std::array<double, 4> clear_color, float time,
                                         const AcquireEntry& acquire);

// True when a step samples the scene texture itself (a backdrop blur).
bool reads_scene(std::span<const RenderStep> plan);

}  // namespace qelt2::gpu::renderer
