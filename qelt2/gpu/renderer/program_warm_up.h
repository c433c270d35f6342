#pragma once

#include <memory>

#include "qelt2/gpu/device.h"
#include "qelt2/gpu/renderer/pipelines.h"
#include "qelt2/render/batcher/batch_kind.h"

namespace qelt2::gpu::renderer {

// Draws one small quad through the square-clip program of `kind`, bound to textures and samplers
// made as the renderer makes its own, into `target`. A driver that builds a program's code at
// its first draw and keeps it in its shader cache then finds it there for any context that
// draws the same way into a target of the same format.
void warm_up_program(Device& device, const Pipelines& pipelines, render::batcher::BatchKind kind,
                     const std::shared_ptr<TextureView>& target);

}  // namespace qelt2::gpu::renderer
