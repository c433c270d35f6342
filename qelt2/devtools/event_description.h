#pragma once

#include <string>

#include "qelt2/widget/input_event.h"

namespace qelt2::devtools {

// How the event log names a dispatched press, release or key: "MouseDown(Left)", "KeyUp".
// Keys are named by kind alone, so nothing typed (a password) ever shows in the log.
std::string event_description(const widget::InputEvent& event);

}  // namespace qelt2::devtools
