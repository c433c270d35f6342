#pragma once

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/devtools/frame_stats.h"
#include "qelt2/devtools/ring.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

// The Profiler tab: the newest frame's figures, the frame rates, a timeline of the last 240
// frames as stacked phase bars, the averages and the memory figures.
void paint_perf_hud(render::display_list::DisplayList& list, const Rect& content, const Ring<FrameStats>& frames);

// Frames per second over the newest `count` records (all when fewer); 0 without records.
float frames_per_second(const Ring<FrameStats>& frames, std::size_t count);

}  // namespace qelt2::devtools
