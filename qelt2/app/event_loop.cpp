#include "qelt2/app/event_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qelt2/app/frame_pacing.h"
#include "qelt2/app/video_driver.h"
#include "qelt2/app/x_errors.h"

namespace qelt2::app {
namespace {

// Shared with every proxy and waker. Leaked: detached threads may send while the process exits.
struct LoopChannel {
  std::mutex mutex;
  std::deque<QeltUserEvent> events;
  bool open = false;
  std::uint32_t wake_type = 0;
  std::atomic<bool> redraw_pending{false};
  // The windows to redraw, each once.
  std::mutex redraw_mutex;
  std::vector<std::uint32_t> redraw_windows;
};

LoopChannel& channel() {
  static LoopChannel* slot = new LoopChannel;
  return *slot;
}

std::atomic<bool>& loop_created() {
  static std::atomic<bool> created{false};
  return created;
}

// Under the channel's lock, so SDL is never shut down under a sender.
void push_wake(LoopChannel& ch) {
  SDL_Event wake{};
  wake.type = ch.wake_type;
  SDL_PushEvent(&wake);
}

std::string sdl_error() {
  const char* text = SDL_GetError();
  return text && *text ? text : "unknown error";
}

void add_window(std::vector<std::uint32_t>& windows, std::uint32_t window_id) {
  if (std::find(windows.begin(), windows.end(), window_id) == windows.end()) windows.push_back(window_id);
}

// From here on sends hand their events back.
void close_channel() {
  LoopChannel& ch = channel();
  std::lock_guard lock(ch.mutex);
  ch.open = false;
  ch.events.clear();
}

void deliver_user_events(LoopHandler& handler, EventLoop& loop) {
  std::deque<QeltUserEvent> events;
  {
    LoopChannel& ch = channel();
    std::lock_guard lock(ch.mutex);
    events.swap(ch.events);
  }
  for (QeltUserEvent& event : events) handler.dispatch_event(loop_event::User{std::move(event)}, loop);
}

// One refresh of the display the first of the windows is on.
std::chrono::nanoseconds frame_interval(const std::vector<std::uint32_t>& windows) {
  SDL_Window* window = windows.empty() ? nullptr : SDL_GetWindowFromID(windows.front());
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_DisplayMode mode{};
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  return refresh_interval(known ? mode.refresh_rate : 0);
}

// Whole milliseconds, rounded up so that the frame is due when the wait ends.
int wait_millis(FramePacer::Clock::duration pause) {
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(
      std::chrono::ceil<std::chrono::milliseconds>(pause).count(), 1000));
}

// Opens the window system and the loop's channel; the error text when it could not.
std::optional<std::string> open_video() {
  expected<std::string, std::string> driver = choose_video_driver(process_environment());
  if (!driver) return driver.error();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver->c_str());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Quit signals end the loop through `exit_loop_on_quit_signals`, not as SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return sdl_error();
  if (*driver == "x11") drop_sends_to_gone_windows();
  const std::uint32_t wake_type = SDL_RegisterEvents(1);
  if (wake_type == static_cast<std::uint32_t>(-1)) {
    std::string error = sdl_error();
    SDL_Quit();
    return error;
  }
  LoopChannel& ch = channel();
  std::lock_guard lock(ch.mutex);
  ch.wake_type = wake_type;
  ch.open = true;
  return std::nullopt;
}

}  // namespace

expected<EventLoop, std::string> EventLoop::create() {
  if (loop_created().exchange(true)) return unexpected<std::string>("the event loop was already created in this process");
  if (std::optional<std::string> error = open_video()) {
    // Nothing was opened, so a later attempt may try again.
    loop_created() = false;
    return unexpected(std::move(*error));
  }
  EventLoop loop;
  loop.owned_ = true;
  return loop;
}

EventLoop::EventLoop(EventLoop&& other) noexcept
    : owned_(std::exchange(other.owned_, false)), exit_requested_(other.exit_requested_) {}

EventLoop::~EventLoop() {
  if (!owned_) return;
  close_channel();
  std::lock_guard lock(channel().mutex);
  SDL_Quit();
}

EventLoopProxy EventLoop::create_proxy() const {
  return [](QeltUserEvent event) -> std::optional<QeltUserEvent> {
    LoopChannel& ch = channel();
    std::lock_guard lock(ch.mutex);
    if (!ch.open) return event;
    ch.events.push_back(std::move(event));
    push_wake(ch);
    return std::nullopt;
  };
}

void request_redraw(std::uint32_t window_id) {
  LoopChannel& ch = channel();
  {
    std::lock_guard lock(ch.redraw_mutex);
    add_window(ch.redraw_windows, window_id);
  }
  // Once until the loop takes the request.
  if (!ch.redraw_pending.exchange(true)) wake_loop();
}

void wake_loop() {
  LoopChannel& ch = channel();
  std::lock_guard lock(ch.mutex);
  if (ch.open) push_wake(ch);
}

std::optional<std::string> EventLoop::run(LoopHandler& handler) {
  LoopChannel& ch = channel();
  const auto handle = [&](const SDL_Event& event) {
    if (event.type == ch.wake_type) {
      deliver_user_events(handler, *this);
    } else if (event.type != SDL_QUIT) {
      handler.dispatch_event(loop_event::Window{&event}, *this);
    }
  };
  const auto new_events = [&](const SDL_Event& event) {
    handler.dispatch_event(loop_event::NewEvents{}, *this);
    handle(event);
  };
  handler.dispatch_event(loop_event::NewEvents{}, *this);
  handler.dispatch_event(loop_event::Resumed{}, *this);
  SDL_Event event;
  std::vector<std::uint32_t> redraws;
  FramePacer pacer;
  while (!exit_requested_) {
    // A redraw asked for sooner than one refresh after the last frame waits for the rest of it,
    // taking events meanwhile.
    if (!ch.redraw_pending.load()) {
      if (SDL_WaitEvent(&event) == 0) return sdl_error();
      new_events(event);
    } else if (const FramePacer::Clock::duration pause = pacer.wait_before_frame(FramePacer::Clock::now());
               pause > FramePacer::Clock::duration::zero()) {
      if (SDL_WaitEventTimeout(&event, wait_millis(pause)) == 1) new_events(event);
    }
    while (!exit_requested_ && SDL_PollEvent(&event)) handle(event);
    if (exit_requested_) break;
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    if (pacer.wait_before_frame(now) == FramePacer::Clock::duration::zero() && ch.redraw_pending.exchange(false)) {
      {
        std::lock_guard lock(ch.redraw_mutex);
        redraws.swap(ch.redraw_windows);
      }
      pacer.frame_started(now, frame_interval(redraws));
      for (const std::uint32_t window_id : redraws) {
        if (!exit_requested_) handler.dispatch_event(loop_event::RedrawRequested{window_id}, *this);
      }
      redraws.clear();
    }
    if (exit_requested_) break;
    handler.dispatch_event(loop_event::AboutToWait{}, *this);
  }
  handler.dispatch_event(loop_event::LoopExiting{}, *this);
  close_channel();
  return std::nullopt;
}

}  // namespace qelt2::app
