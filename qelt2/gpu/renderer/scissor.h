#pragma once

#include <cstdint>
#include <optional>

#include "qelt2/gpu/renderer/ink.h"
#include "qelt2/gpu/types.h"
#include "qelt2/render/display_list/clip_rect.h"
#include "qelt2/render/display_list/geometry.h"

namespace qelt2::gpu::renderer {

// The scissor of a batch's clip in physical pixels, or none when the batch must be skipped
// (the clip lies right of or below the target, or is empty after scaling).
std::optional<ScissorRect> clip_scissor(const render::display_list::ClipRect& clip, float scale, Extent target);

// The scissor of a bounded composite, or none when it is empty.
std::optional<ScissorRect> bounds_scissor(const render::display_list::Rect& bounds, float scale, Extent target);

// The pixels that geometry within a logical `box` can touch: a pixel wider for edge coverage,
// within its clip.
Ink drawn_ink(const render::display_list::Rect& box, const render::display_list::ClipRect& clip, float scale,
              Extent target);

}  // namespace qelt2::gpu::renderer
