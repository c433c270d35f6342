/*
 * Turns quit signals into an exit event for the current event loop. The handler writes the
 * signal's number to a pipe, a detached thread reads it and sends the exit through the stored
 * proxy, and if the loop does not take it the process ends by that signal. The mutex guards the
 * proxy between that thread and callers that replace it.
 */
#include "qelt2/app/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <utility>

#include "qelt2/core/log.h"
#include "qelt2/core/thread_name.h"

namespace qelt2::app {

namespace {

constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

int quit_pipe[2] = {-1, -1};

// The loop that the next quit signal ends.
struct CurrentLoop {
  std::mutex mutex;
  EventLoopProxy proxy;
  bool watching = false;
};

CurrentLoop& current_loop() {
  static CurrentLoop* const instance = new CurrentLoop;  // leaked: the watcher outlives main
  return *instance;
}

// Async-signal-safe: one write of the signal's number that never blocks, errno kept.
void on_quit_signal(int number) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(quit_pipe[1], &byte, 1);
  errno = saved;
}

// Dying by the default action lets the parent process see the signal as the cause.
void end_now(int number) {
  ::signal(number, SIG_DFL);
  ::raise(number);
}

bool send_exit() {
  CurrentLoop& loop = current_loop();
  std::lock_guard lock(loop.mutex);
  // The event comes back when it could not be sent; an empty result means it was taken.
  return !send_user_event(loop.proxy, user_event::Exit{});
}

void watch() {
  set_current_thread_name("qelt2-signals");
  for (;;) {
    unsigned char number = 0;
    const ssize_t got = ::read(quit_pipe[0], &number, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) return;
    log::logger("qelt2::app").info("[qelt2] signal {}: ending the event loop", static_cast<int>(number));
    if (!send_exit()) end_now(number);
  }
}

bool start_watching() {
  // Only the write end is non-blocking: the handler must not stall, while the watcher is meant to
  // wait.
  if (::pipe2(quit_pipe, O_CLOEXEC) != 0 || ::fcntl(quit_pipe[1], F_SETFL, O_NONBLOCK) != 0) {
    log::logger("qelt2::app").warn("[qelt2] no pipe for quit signals: they end the program at once");
    return false;
  }
  // Detached: it blocks on the pipe for as long as the process lives.
  std::thread(watch).detach();
  // Installed last, when the pipe and its reader exist.
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int number : QUIT_SIGNALS) ::sigaction(number, &action, nullptr);
  return true;
}

}  // namespace

void exit_loop_on_quit_signals(EventLoopProxy proxy) {
  CurrentLoop& loop = current_loop();
  std::lock_guard lock(loop.mutex);
  loop.proxy = std::move(proxy);
  // A failed start leaves this false, so the next call tries again.
  if (!loop.watching) loop.watching = start_watching();
}

}  // namespace qelt2::app
