#pragma once

// The dashboard's events area: the event tabs beside the live events map, or the map alone
// over the whole area in its full-size layout.

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::pages::dashboard {

// Takes the contexts; opens in the normal layout on every visit.
qelt2::widgets::containers::Column dashboard_events_area();

// The map pane: a double click switches the layout.
qelt2::widgets::scroll::GestureDetector events_map_pane(const qelt2::signal::Signal<bool>& fullscreen);

}  // namespace orvel_nuv::pages::dashboard
