/*
 * Keeps one mutex-guarded handler for the process, so it can be replaced while the tray thread
 * dispatches.
 */
#include "qelt2/app/tray/menu_handler.h"

#include <mutex>

namespace qelt2::app::tray {

namespace {

struct Slot {
  std::mutex mutex;
  MenuHandler handler;
};

Slot& slot() {
  static Slot* const instance = new Slot;  // leaked: the tray thread may outlive main
  return *instance;
}

}  // namespace

void set_menu_handler(MenuHandler handler) {
  std::lock_guard lock(slot().mutex);
  slot().handler = std::move(handler);
}

void dispatch_menu_activation(std::string id) {
  // Called through a copy after the lock is released, so a handler may itself call
  // `set_menu_handler` without deadlock; a handler just replaced may still run.
  MenuHandler handler;
  {
    std::lock_guard lock(slot().mutex);
    handler = slot().handler;
  }
  if (handler) handler(std::move(id));
}

}  // namespace qelt2::app::tray
