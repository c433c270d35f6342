#pragma once

#include "qelt2/app/user_event.h"

namespace qelt2::app {

// SIGTERM, SIGINT and SIGHUP (a session's end, a shutdown, the terminal going away) end the
// event loop of `proxy` as the tray's exit does, so that what waits for the loop's end still
// happens. The handlers only write to a pipe; a watcher thread sends the exit. A signal that
// comes once that loop has ended ends the program at once. A later call hands the signals to
// the new loop.
void exit_loop_on_quit_signals(EventLoopProxy proxy);

}  // namespace qelt2::app
