#pragma once

#include "qelt2/app/gl_surface.h"
#include "qelt2/core/move_only_function.h"

namespace qelt2::app {

using FrameSink = MoveOnlyFunction<void(FramePixels)>;

// UI thread: hands the next frame the main window draws, read back from the GPU before it is
// presented, to `sink`, and asks for that frame. A later call replaces an unserved sink.
void capture_next_frame(FrameSink sink);

// Presents the drawn frame, handing it to a waiting sink first.
void present_frame(GlSurface& surface);

}  // namespace qelt2::app
