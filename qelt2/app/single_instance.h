#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "qelt2/app/user_event.h"

namespace qelt2::app {

// Held by the first instance: the lock socket and the thread that listens for later ones.
// Destroying it stops the listener and releases both names.
class SingleInstanceGuard {
 public:
  SingleInstanceGuard(int lock_fd, std::shared_ptr<std::atomic<bool>> stop, std::thread listener);
  SingleInstanceGuard(SingleInstanceGuard&& other) noexcept;
  SingleInstanceGuard& operator=(SingleInstanceGuard&& other) noexcept;
  ~SingleInstanceGuard();

  // Sets the stop flag, waits for the listener thread, then closes the lock socket.
  void stop();

 private:
  int lock_fd_ = -1;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::thread listener_;
};

namespace single_instance {
struct Acquired {
  SingleInstanceGuard guard;
};
struct AlreadyRunning {};
struct Failed {
  std::string error;
};
}  // namespace single_instance

using SingleInstanceResult =
    std::variant<single_instance::Acquired, single_instance::AlreadyRunning, single_instance::Failed>;

// The abstract socket names for `app_id`, one pair per user: the lock "{app_id}.{uid}" and the
// listener, that followed by ".sock".
std::string single_instance_lock_name(std::string_view app_id);
std::string single_instance_listener_name(std::string_view app_id);

// Takes the lock name; on success listens on the listener name and turns each "activate"
// message from a process of the same user into `Activate` on `proxy`, serving connections side
// by side. A lock held by another user's process is a failure, not a running instance.
SingleInstanceResult single_instance_acquire(std::string_view app_id, EventLoopProxy proxy);

// Sends "activate\n" to the running instance; nothing on success, else why the message was not
// delivered (no listener, a write error, or the listener closed without taking it).
std::optional<std::string> single_instance_notify(std::string_view app_id);

inline void stop_single_instance(SingleInstanceGuard& guard) { guard.stop(); }

// The line a start that handed over to the running instance prints on standard output.
inline constexpr std::string_view HANDED_OVER_NOTICE = "already running: handed over to the running instance";

// What start-up does with the lock, printing its "[qelt2] " messages: hand over to the running
// instance and stop (`exit_now`), or run on, with the guard when the lock was taken.
struct SingleInstanceCheck {
  bool exit_now = false;
  std::optional<SingleInstanceGuard> guard;
};
SingleInstanceCheck check_single_instance(std::string_view app_id, EventLoopProxy proxy);

}  // namespace qelt2::app
