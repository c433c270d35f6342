#pragma once

namespace qelt2::app {

// Lets the process outlive a wake-up sent to a window that was destroyed in the meantime: SDL
// wakes the loop from other threads with a message to a window, which a rebuild may just have
// destroyed. Such an error is logged and dropped; any other goes to the handler before.
void drop_sends_to_gone_windows();

}  // namespace qelt2::app
