#pragma once

// The shape the header's buttons share.

#include <string>
#include <string_view>

#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::components::header {

// A click area around a box of the button's class, 8 px left and right and 4 px above and
// below the content, named for the keyboard and screen readers; the caller adds the click handler.
qelt2::widgets::scroll::GestureDetector header_button(std::string_view box_class, std::string name,
                                                      qelt2::widgets::WidgetPtr content);

}  // namespace orvel_nuv::components::header
