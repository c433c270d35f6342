#pragma once

#include <cstdint>
#include <optional>

#include "qelt2/app/gl_surface.h"
#include "qelt2/core/move_only_function.h"

namespace qelt2::app {

using FrameSink = MoveOnlyFunction<void(FramePixels)>;

// UI thread: hands the next frame that a window draws, read back from the GPU before it is
// presented, to `sink` once it is presented, and asks for that frame. Without an id the window is the main one.
// A later call replaces an unserved sink.
void capture_next_frame(FrameSink sink, std::optional<std::uint32_t> window_id = std::nullopt);

// Presents the frame drawn into the window (none: the main one), `changed` as the surface
// takes it, then hands it to a sink waiting for it.
void present_frame(GlSurface& surface, std::optional<gpu::ScissorRect> changed,
                   std::optional<std::uint32_t> window_id = std::nullopt);

}  // namespace qelt2::app
