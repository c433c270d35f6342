#pragma once

#include <memory>

namespace qelt2::async_runtime {

// What wakes the event loop after a post; the main window installs itself (its redraw request).
class UiWaker {
 public:
  virtual ~UiWaker() = default;
  virtual void wake() = 0;
};

// Installs the waker, dropping the previous one.
void set_ui_waker(std::shared_ptr<UiWaker> waker);

// Empties the slot: posts then queue without waking until a waker is set again.
void clear_ui_waker();

// Calls the installed waker outside the slot's lock; false when none is installed.
bool wake_ui_thread();

}  // namespace qelt2::async_runtime
