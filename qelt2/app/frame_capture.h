#pragma once

#include "qelt2/app/gl_surface.h"
#include "qelt2/core/move_only_function.h"

namespace qelt2::app {

using FrameSink = MoveOnlyFunction<void(FramePixels)>;

// UI thread: hands the next frame the main window draws, read back from the GPU before it is
// presented, to `sink`, and asks for that frame. A later call replaces an unserved sink.
void capture_next_frame(FrameSink sink);

// The sink waiting for a frame, if any; the redraw takes it.
std::optional<FrameSink> take_frame_sink();

}  // namespace qelt2::app
