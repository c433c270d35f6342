#pragma once

// The event context of the handler running on this thread, so that code the handler calls (a
// page's callback) can leave its requests there. UI thread only.

namespace qelt2::widget {

class EventCtx;

// Makes the context the running handler's while it lives; handlers nest.
class RunningHandler {
 public:
  explicit RunningHandler(EventCtx& ctx);
  ~RunningHandler();
  RunningHandler(const RunningHandler&) = delete;
  RunningHandler& operator=(const RunningHandler&) = delete;

 private:
  EventCtx* outer_;
};

// Asks the running handler's tree to take the keyboard focus from the node holding it once the
// handler returns: for a change that leaves the focused control nothing to stand for. Outside a
// handler no control made the change, and nothing is asked.
void end_focus_after_handler();

}  // namespace qelt2::widget
