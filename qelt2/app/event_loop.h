#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "qelt2/app/user_event.h"
#include "qelt2/core/expected.h"

union SDL_Event;

namespace qelt2::app {

namespace loop_event {
struct NewEvents {};
struct Resumed {};
// A window or input event of the window library.
struct Window {
  const SDL_Event* event;
};
struct RedrawRequested {
  std::uint32_t window_id;
};
struct User {
  QeltUserEvent event;
};
struct AboutToWait {};
struct LoopExiting {};
}  // namespace loop_event

// What the loop hands its handler, in the order of one turn: window and user events, the
// redraw, then about-to-wait before it sleeps.
using LoopEvent = std::variant<loop_event::NewEvents, loop_event::Resumed, loop_event::Window,
                               loop_event::RedrawRequested, loop_event::User, loop_event::AboutToWait,
                               loop_event::LoopExiting>;

class EventLoop;

class LoopHandler {
 public:
  virtual ~LoopHandler() = default;
  virtual void dispatch_event(const LoopEvent& event, EventLoop& loop) = 0;
};

// The process's one window-system event loop (SDL underneath), on the main thread. It sleeps
// until an event, a user event or a redraw request arrives; it never polls. Redraws come at most
// once per refresh of the display, so continuous redraw keeps the display's pace.
class EventLoop {
 public:
  // Connects to Wayland or X11 as the environment says; fails without a display, when the
  // connection fails, and on a second call in the same process.
  static expected<EventLoop, std::string> create();

  EventLoop(EventLoop&& other) noexcept;
  EventLoop& operator=(EventLoop&&) = delete;
  ~EventLoop();

  // Sends user events to this loop from any thread; after the loop has ended they come back.
  EventLoopProxy create_proxy() const;

  // Runs until `exit`; the error text when waiting for events failed.
  std::optional<std::string> run(LoopHandler& handler);
  void exit() { exit_requested_ = true; }

 private:
  EventLoop() = default;
  bool owned_ = false;
  bool exit_requested_ = false;
};

// Asks for one redraw of the window at the loop's next turn, from any thread; requests made
// before that redraw give one.
void request_redraw(std::uint32_t window_id);

// From any thread: wakes the loop for its about-to-wait work (posted closures). What they
// change asks for its own frame, so a closure that changes nothing on screen draws none.
void wake_loop();

}  // namespace qelt2::app
