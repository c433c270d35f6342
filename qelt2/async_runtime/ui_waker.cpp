/*
 * Holds the current waker in one mutex-guarded slot for the process. wake_ui_thread copies the
 * shared pointer under the lock and calls it after release, so the waker stays alive even if it is
 * replaced meanwhile, and its wake may itself change the slot.
 */
#include "qelt2/async_runtime/ui_waker.h"

#include <mutex>

namespace qelt2::async_runtime {
namespace {

struct WakerSlot {
  std::mutex mutex;
  std::shared_ptr<UiWaker> waker;
};

// Leaked: detached threads may post while the process exits.
WakerSlot& UI_WAKER() {
  static WakerSlot* slot = new WakerSlot;
  return *slot;
}

}  // namespace

void set_ui_waker(std::shared_ptr<UiWaker> waker) {
  WakerSlot& slot = UI_WAKER();
  std::lock_guard lock(slot.mutex);
  slot.waker = std::move(waker);
}

void clear_ui_waker() { set_ui_waker(nullptr); }

bool wake_ui_thread() {
  std::shared_ptr<UiWaker> waker;
  {
    WakerSlot& slot = UI_WAKER();
    std::lock_guard lock(slot.mutex);
    waker = slot.waker;
  }
  if (!waker) return false;
  waker->wake();
  return true;
}

}  // namespace qelt2::async_runtime
