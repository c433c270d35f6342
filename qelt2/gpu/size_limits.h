#pragma once

// The sizes a pass, a scissor or a texture may hand the driver. A resize can leave a rectangle
// of the old, larger window or a zero size in flight; the driver is never given either.

#include <cstdint>

#include "qelt2/gpu/commands.h"
#include "qelt2/gpu/types.h"

namespace qelt2::gpu {

// The widest or tallest texture or target made: what GL 3.3 and GLES 3.0 drivers take.
inline constexpr std::uint32_t MAX_EXTENT = 16384;

// Each side between 1 and MAX_EXTENT.
Extent usable_extent(Extent size);

// The part of `rect` inside a target of `size`; empty (zero wide or high) when none is.
ScissorRect clipped_to(ScissorRect rect, Extent size);

// Keeps every pass's clear area and scissors inside its target, and every copy inside both
// its source and its destination: what a back end does first with a submission.
void keep_inside_targets(CommandBuffer& commands);

}  // namespace qelt2::gpu
