#pragma once

#include "qelt2/core/geometry.h"
#include "qelt2/devtools/frame_stats.h"
#include "qelt2/devtools/ring.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

// The recording header and the dispatched events, newest first.
void paint_events_panel(render::display_list::DisplayList& list, const Rect& content, const Ring<EventRecord>& events,
                        bool paused, float scroll);

}  // namespace qelt2::devtools
