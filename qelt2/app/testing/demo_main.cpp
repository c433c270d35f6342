// A small program on the toolkit: opens a window and, with --self-test DIR, drives itself
// (frames read back to PNG files, posted closures, injected window events) and reports on stdout.
// --paced-tools MS moves the pointer over the open developer tools for that long, then idles.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "qelt2/app/builder.h"
#include "qelt2/app/current_window.h"
#include "qelt2/app/event_loop.h"
#include "qelt2/app/frame_capture.h"
#include "qelt2/app/handler/app_handler.h"
#include "qelt2/app/handler/style_choice.h"
#include "qelt2/async_runtime/testing/ui_result.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/gpu/testing/image_encoders.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/widget.h"
#include "qelt2/window/window_geometry.h"
#include "qelt2/zss/computed_style.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Long enough for a machine that runs every test at once.
constexpr auto kDeadline = 30s;

// What the loop has handed on, read when a wait gives up: turns that keep coming mean a busy
// loop, none a blocked one.
std::atomic<long> loop_turns{0};
std::atomic<std::uint32_t> last_window_event{0};
// Size changes of a window the loop has handed on; read by the driver.
std::atomic<int> size_changes{0};

[[noreturn]] void give_up(const char* what) {
  const long turns = loop_turns;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::printf("timeout waiting for %s (loop turns %ld, a second later %ld, last window event 0x%x)\n", what, turns,
              loop_turns.load(), last_window_event.load());
  std::fflush(stdout);
  std::_Exit(3);
}

// The root's last measured size, read by the driver thread.
std::atomic<std::uint64_t> root_size{0};

// UI thread only.
std::vector<std::string>& received_events() {
  static std::vector<std::string> events;
  return events;
}

// Fills the window, takes every event and logs it so the driver sees what reached the tree, and
// paints a box: red, or green while it holds the keyboard focus.
class DemoElement : public qelt2::widget::ElementBase {
 public:
  void update(const qelt2::widget::Widget&, qelt2::widget::UpdateCtx&) override {}
  Size measure(const Constraints& c) override {
    root_size = std::uint64_t{static_cast<std::uint32_t>(c.max_width)} << 32 | static_cast<std::uint32_t>(c.max_height);
    return store_size({c.max_width, c.max_height});
  }
  std::string_view type_name() const override { return "Demo"; }
  bool handle_event(const qelt2::widget::InputEvent& event, qelt2::widget::EventCtx&) override {
    received_events().push_back(qelt2::widget::debug_text(event));
    if (std::holds_alternative<qelt2::widget::InputEvent::FocusGained>(event.kind)) focused_ = true;
    if (std::holds_alternative<qelt2::widget::InputEvent::FocusLost>(event.kind)) focused_ = false;
    return true;
  }
  std::optional<qelt2::widget::A11yInfo> accessibility() const override {
    qelt2::widget::A11yInfo info;
    info.role = qelt2::widget::A11yRole::TextInput;
    return info;
  }
  void paint(qelt2::render::display_list::DisplayList& list, const Rect&) override {
    list.push_rounded_rect({20, 20, 100, 50}, focused_ ? qelt2::Color{0, 1, 0, 1} : qelt2::Color{1, 0, 0, 1}, {});
  }

 private:
  bool focused_ = false;
};

class DemoRoot : public qelt2::widget::Widget {
 public:
  std::unique_ptr<qelt2::widget::Element> build() const override { return std::make_unique<DemoElement>(); }
};

// What the second window's root received, pointer moves left out; UI thread only.
std::string& swatch_events() {
  static std::string events;
  return events;
}

// The second window's root: fills itself with its style's background and logs its input.
class SwatchElement : public qelt2::widget::ElementBase {
 public:
  bool handle_event(const qelt2::widget::InputEvent& event, qelt2::widget::EventCtx&) override {
    if (!event.is<qelt2::widget::InputEvent::MouseMove>()) swatch_events() += qelt2::widget::debug_text(event) + " ";
    return false;
  }
  void update(const qelt2::widget::Widget&, qelt2::widget::UpdateCtx&) override {}
  Size measure(const Constraints& c) override { return store_size({c.max_width, c.max_height}); }
  void apply_style(const qelt2::zss::ComputedStyle& style) override {
    if (const std::optional<qelt2::Rgba8> background = style.background()) color_ = qelt2::srgb_to_linear(*background);
  }
  void paint(qelt2::render::display_list::DisplayList& list, const Rect&) override {
    list.push_rounded_rect(bounds(), color_, {});
  }
  std::string_view type_name() const override { return "Swatch"; }

 private:
  qelt2::Color color_;
};

class SwatchRoot : public qelt2::widget::Widget {
 public:
  std::unique_ptr<qelt2::widget::Element> build() const override { return std::make_unique<SwatchElement>(); }
};

// Runs `f` on the UI thread and waits for its result. While the main window is gone no waker
// runs posted closures: with a proxy, a tray item that nobody acts on turns the loop once.
template <class F>
auto on_ui(F f, const qelt2::app::EventLoopProxy* wake = nullptr) -> decltype(f()) {
  auto future = qelt2::async_runtime::testing::post_for_result(std::move(f));
  if (wake) qelt2::app::send_user_event(*wake, qelt2::app::user_event::TrayMenuItem{"wake"});
  if (future.wait_for(kDeadline) != std::future_status::ready) give_up("the UI thread");
  return future.get();
}

// Polls `done` until it holds; false when the deadline passed first.
template <class F>
bool wait_until(F done) {
  const Clock::time_point until = Clock::now() + kDeadline;
  while (!done()) {
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Asks the UI thread until `done` holds there.
template <class F>
bool wait_on_ui(F done, const qelt2::app::EventLoopProxy* wake = nullptr) {
  return wait_until([&done, wake] { return on_ui(done, wake); });
}

qelt2::app::FramePixels capture_frame(std::optional<std::uint32_t> window_id = std::nullopt,
                                      const qelt2::app::EventLoopProxy* wake = nullptr) {
  auto promise = std::make_shared<std::promise<qelt2::app::FramePixels>>();
  auto future = promise->get_future();
  qelt2::async_runtime::run_on_ui_thread([promise, window_id] {
    qelt2::app::capture_next_frame([promise](qelt2::app::FramePixels frame) { promise->set_value(std::move(frame)); },
                                   window_id);
  });
  if (wake) qelt2::app::send_user_event(*wake, qelt2::app::user_event::TrayMenuItem{"wake"});
  if (future.wait_for(kDeadline) != std::future_status::ready) give_up("a frame");
  return future.get();
}

void save_frame(const qelt2::app::FramePixels& frame, const std::string& path, const char* label) {
  const std::vector<std::uint8_t> png = qelt2::gpu::testing::encode_png(frame.rgba, frame.width, frame.height);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s %ux%u %s\n", label, frame.width, frame.height, path.c_str());
  std::fflush(stdout);
}

int window_width() {
  int width = 0;
  SDL_GetWindowSize(qelt2::app::CURRENT_WINDOW()->window, &width, nullptr);
  return width;
}

bool is_fullscreen() { return (SDL_GetWindowFlags(qelt2::app::CURRENT_WINDOW()->window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool is_maximized() { return (SDL_GetWindowFlags(qelt2::app::CURRENT_WINDOW()->window) & SDL_WINDOW_MAXIMIZED) != 0; }

std::string window_size_text() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(qelt2::app::CURRENT_WINDOW()->window, &width, &height);
  return std::to_string(width) + "x" + std::to_string(height);
}

std::string root_size_text() {
  const std::uint64_t laid_out = root_size;
  return std::to_string(laid_out >> 32) + "x" + std::to_string(laid_out & 0xFFFFFFFF);
}

void push_window_event(std::uint8_t window_event, const qelt2::app::EventLoopProxy* wake = nullptr) {
  on_ui(
      [window_event] {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = window_event;
        event.window.windowID = qelt2::app::CURRENT_WINDOW()->id;
        SDL_PushEvent(&event);
      },
      wake);
}

// Markers the loop has handed to the handler; read by the driver.
std::atomic<int> markers_handled{0};

// UI thread: the event type of the markers, registered with the window library once.
std::uint32_t marker_type() {
  static const std::uint32_t type = SDL_RegisterEvents(1);
  return type;
}

// Pushed events are handled in a later loop turn, and closures posted meanwhile may run first:
// a marker pushed behind them is handled after them.
void wait_until_handled(const qelt2::app::EventLoopProxy* wake = nullptr) {
  const int before = on_ui(
      [] {
        const int handled = markers_handled.load();
        SDL_Event marker{};
        marker.type = marker_type();
        SDL_PushEvent(&marker);
        return handled;
      },
      wake);
  if (!wait_until([before] { return markers_handled > before; })) give_up("the pushed events");
}

void push_events(std::vector<SDL_Event> events, const qelt2::app::EventLoopProxy* wake = nullptr) {
  on_ui(
      [events = std::move(events)]() mutable {
        for (SDL_Event& event : events) {
          // Window events carry the window at the same place in every event type.
          event.key.windowID = qelt2::app::CURRENT_WINDOW()->id;
          SDL_PushEvent(&event);
        }
      },
      wake);
  wait_until_handled(wake);
}

SDL_Event key_event(SDL_Scancode code, bool pressed = true) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return event;
}

void push_key(SDL_Scancode code, const qelt2::app::EventLoopProxy* wake = nullptr) {
  push_events({key_event(code)}, wake);
}

SDL_Event motion_event(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event left_button_event(bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  return event;
}

// A pointer move, a click, a typed "a", a wheel step and Tab, as the window system sends them;
// the click focuses the root, so the typed text reaches it.
void report_input(const std::string& dir) {
  const SDL_Event move = motion_event(10, 12);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "a");
  const SDL_Event press = left_button_event(true);
  const SDL_Event release = left_button_event(false);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1;
  push_events({move, press, release, key_event(SDL_SCANCODE_A), text, key_event(SDL_SCANCODE_A, false), wheel,
               key_event(SDL_SCANCODE_TAB)});
  for (const std::string& event : on_ui([] { return std::exchange(received_events(), {}); })) {
    std::printf("event %s\n", event.c_str());
  }
  save_frame(capture_frame(), dir + "/focused.png", "focused");
}

void report_posts_from_threads() {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 12'500;
  auto count = std::make_shared<long>(0);  // touched on the UI thread only
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([count] {
      for (int i = 0; i < kPerThread; ++i) qelt2::async_runtime::run_on_ui_thread([count] { ++*count; });
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::printf("posts %ld\n", on_ui([count] { return *count; }));
}

void self_test(const std::string& dir) {
  save_frame(capture_frame(), dir + "/first.png", "frame");
  report_input(dir);
  report_posts_from_threads();
  std::fflush(stdout);
  // Without a window manager the server answers a full-screen change late: the toggle on waits
  // for the screen-wide size before the toggle off (after which the size may stay).
  for (const bool fullscreen : {true, false}) {
    push_key(SDL_SCANCODE_F11);
    const auto settled = [fullscreen] { return is_fullscreen() == fullscreen && (!fullscreen || window_width() == 1600); };
    wait_on_ui(settled);
    // The recorded state is what the application's controls read.
    std::printf("fullscreen %d state %d\n", on_ui([] { return is_fullscreen(); }) ? 1 : 0,
                on_ui([] { return qelt2::app::fullscreen_state().get_untracked(); }) ? 1 : 0);
    if (fullscreen) {
      // No window manager carried the full screen out: the frame keeps the window's own size.
      const qelt2::app::FramePixels frame = capture_frame();
      std::printf("fullscreen frame %ux%u root %s\n", frame.width, frame.height, root_size_text().c_str());
    }
  }
  on_ui([] { SDL_SetWindowSize(qelt2::app::CURRENT_WINDOW()->window, 800, 500); });
  qelt2::app::FramePixels frame = capture_frame();
  const Clock::time_point until = Clock::now() + kDeadline;
  while (frame.width != 800 && Clock::now() < until) frame = capture_frame();
  save_frame(frame, dir + "/resized.png", "resized");
  const std::uint64_t laid_out = root_size;
  std::printf("root %ux%u\n", static_cast<unsigned>(laid_out >> 32), static_cast<unsigned>(laid_out & 0xFFFFFFFF));
  push_window_event(SDL_WINDOWEVENT_CLOSE);
}

// A frame drawn after the window took `size`, as the window library records it.
qelt2::app::FramePixels frame_of_size(const std::string& size, const qelt2::app::EventLoopProxy* wake = nullptr) {
  qelt2::app::FramePixels frame = capture_frame(std::nullopt, wake);
  const Clock::time_point until = Clock::now() + kDeadline;
  while (std::to_string(frame.width) + "x" + std::to_string(frame.height) != size && Clock::now() < until) {
    frame = capture_frame(std::nullopt, wake);
  }
  return frame;
}

// Under a window manager: maximize, full screen, and back, which must give the maximized window
// again; each step reports the window's state and the size of the frame drawn for it. While the
// window manager rebuilds the window, posts wake the loop through the proxy.
void window_manager_test(const qelt2::app::EventLoopProxy& proxy) {
  const auto* wake = &proxy;
  on_ui([] { SDL_MaximizeWindow(qelt2::app::CURRENT_WINDOW()->window); }, wake);
  if (!wait_on_ui([] { return is_maximized() && window_width() > 640; }, wake)) give_up("the maximized window");
  const std::string maximized = on_ui([] { return window_size_text(); }, wake);
  std::printf("maximized %s\n", maximized.c_str());
  for (const bool fullscreen : {true, false}) {
    push_key(SDL_SCANCODE_F11, wake);
    const auto settled = [fullscreen, maximized] {
      return is_fullscreen() == fullscreen && (fullscreen ? window_width() == 1600 : is_maximized() && window_size_text() == maximized);
    };
    wait_on_ui(settled, wake);
    const std::string size = on_ui([] { return window_size_text(); }, wake);
    const qelt2::app::FramePixels frame = frame_of_size(size, wake);
    std::printf("fullscreen %d maximized %d window %s frame %ux%u root %s\n",
                on_ui([] { return is_fullscreen(); }, wake) ? 1 : 0, on_ui([] { return is_maximized(); }, wake) ? 1 : 0,
                size.c_str(), frame.width, frame.height, root_size_text().c_str());
  }
  push_window_event(SDL_WINDOWEVENT_CLOSE, wake);
}

// Under a window manager: a maximized window hidden (to the tray) and shown again (from the tray
// or by a second start) comes back maximized at the size it had.
void hidden_maximized_test(const qelt2::app::EventLoopProxy& proxy) {
  const auto* wake = &proxy;
  on_ui([] { SDL_MaximizeWindow(qelt2::app::CURRENT_WINDOW()->window); }, wake);
  if (!wait_on_ui([] { return is_maximized() && window_width() > 640; }, wake)) give_up("the maximized window");
  const std::string maximized = on_ui([] { return window_size_text(); }, wake);
  std::printf("maximized %s\n", maximized.c_str());
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::HideWindow{});
  const auto hidden = [] { return (SDL_GetWindowFlags(qelt2::app::CURRENT_WINDOW()->window) & SDL_WINDOW_HIDDEN) != 0; };
  if (!wait_on_ui(hidden, wake)) give_up("the window to hide");
  // The window manager maps the window again at its restored size first: until its size has
  // changed since, the window library still reports the state from before the hide.
  const int changes = size_changes;
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::ShowWindow{});
  wait_on_ui([maximized, changes] { return size_changes > changes && is_maximized() && window_size_text() == maximized; }, wake);
  const std::string size = on_ui([] { return window_size_text(); }, wake);
  std::printf("shown maximized %d window %s\n", on_ui([] { return is_maximized(); }, wake) ? 1 : 0, size.c_str());
  push_window_event(SDL_WINDOWEVENT_CLOSE, wake);
}

// Set once the scenario's event loop has ended.
std::atomic<bool> loop_ended{false};

// Minimizing to the tray is asked for but no tray host shows the icon: closing the window ends
// the program instead of hiding it out of reach.
void tray_close_test(qelt2::app::handler::AppHandler& app) {
  capture_frame();
  if (!wait_on_ui([&app] { return app.has_tray(); })) give_up("the tray");
  push_window_event(SDL_WINDOWEVENT_CLOSE);
  if (!wait_until([] { return loop_ended.load(); })) {
    std::printf("still running after the close\n");
    std::fflush(stdout);
    std::_Exit(4);
  }
}

// Redraw requests the loop has handed to the handler, for every window; read by the driver.
std::atomic<int> redraws_handled{0};

// Pointer moves over the open tools' panel for `span`, each asking for a frame, far more often
// than a display refreshes.
void move_over_panel_for(std::chrono::milliseconds span) {
  const std::uint32_t window = on_ui([] { return qelt2::app::CURRENT_WINDOW()->id; });
  const Clock::time_point until = Clock::now() + span;
  for (int i = 0; Clock::now() < until; ++i) {
    SDL_Event move = motion_event(600, 100 + i % 50);
    move.motion.windowID = window;
    SDL_PushEvent(&move);
    std::this_thread::sleep_for(1ms);
  }
  wait_until_handled();
}

// With the tools open, `span` of pointer moves over their panel and then `span` without input:
// prints the frames of each and the refresh rate the display reports (0: unknown).
void paced_tools_test(std::chrono::milliseconds span) {
  push_key(SDL_SCANCODE_F12);
  capture_frame();
  const int refresh_hz = on_ui([] {
    SDL_DisplayMode mode{};
    return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
  });
  const int before = redraws_handled;
  const Clock::time_point start = Clock::now();
  move_over_panel_for(span);
  const auto moving_ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  const int moving = redraws_handled - before;
  // The frames that show the last moves' figures come late on a busy machine: idle starts once
  // half a second went by without one.
  int settled = redraws_handled;
  for (Clock::time_point quiet_since = Clock::now(), until = quiet_since + kDeadline;
       Clock::now() - quiet_since < 500ms && Clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    if (const int now = redraws_handled; now != settled) {
      settled = now;
      quiet_since = Clock::now();
    }
  }
  std::this_thread::sleep_for(span);
  std::printf("refresh_hz %d moving_frames %d moving_ms %lld idle_frames %d\n", refresh_hz, moving,
              static_cast<long long>(moving_ms), redraws_handled - settled);
  push_window_event(SDL_WINDOWEVENT_CLOSE);
}

// F12 opens the tools over the frame; Ctrl+Alt+C and a click in the viewport pick the element
// under it. With QELT_PROFILE set, pointer moves over the panel keep frames coming for a second
// so that a report falls due.
void devtools_test(qelt2::app::handler::AppHandler& app, const std::string& dir) {
  save_frame(capture_frame(), dir + "/before.png", "before");
  push_key(SDL_SCANCODE_F12);
  save_frame(capture_frame(), dir + "/devtools.png", "devtools");
  SDL_Event pick = key_event(SDL_SCANCODE_C);
  pick.key.keysym.mod = KMOD_LCTRL | KMOD_LALT;
  push_events({pick});
  std::printf("picking %d\n", on_ui([&app] { return app.dev_tools().picking; }) ? 1 : 0);
  push_events({motion_event(70, 45), left_button_event(true)});
  const std::string picked = on_ui([&app] {
    const auto selected = app.dev_tools().selected;
    const qelt2::widget::Element* element = selected ? app.widget_tree().element(*selected) : nullptr;
    return element ? std::string(element->type_name()) : std::string("none");
  });
  const bool press_reached_tree = on_ui([] {
    const auto& events = received_events();
    return std::any_of(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("MouseDown"); });
  });
  std::printf("picked %s press_reached_tree %d\n", picked.c_str(), press_reached_tree ? 1 : 0);
  save_frame(capture_frame(), dir + "/picked.png", "picked");
  if (std::getenv("QELT_PROFILE")) move_over_panel_for(1500ms);
  push_window_event(SDL_WINDOWEVENT_CLOSE);
}

// Frames served while the window is hidden: a hidden window draws none.
void hide_test(qelt2::app::EventLoopProxy proxy) {
  save_frame(capture_frame(), "/dev/null", "frame");
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::HideWindow{});
  // The user event may reach the loop after the next posted closure.
  const auto hidden = [] { return (SDL_GetWindowFlags(qelt2::app::CURRENT_WINDOW()->window) & SDL_WINDOW_HIDDEN) != 0; };
  if (!wait_on_ui(hidden)) give_up("the window to hide");
  auto served = std::make_shared<std::atomic<int>>(0);
  // The capture asks for a frame: once that redraw was handled, a frame would have been served.
  const int before = on_ui([served] {
    qelt2::app::capture_next_frame([served](qelt2::app::FramePixels) { ++*served; });
    return redraws_handled.load();
  });
  if (!wait_until([before] { return redraws_handled > before; })) give_up("the hidden window's redraw");
  std::printf("hidden_frames %d\n", served->load());
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::ShowWindow{});
  save_frame(capture_frame(), "/dev/null", "shown");
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::Exit{});
}

// Hands every event but the markers on to the application and counts the redraws and markers.
class CountingHandler final : public qelt2::app::LoopHandler {
 public:
  explicit CountingHandler(qelt2::app::LoopHandler& inner) : inner_(inner) {}
  void dispatch_event(const qelt2::app::LoopEvent& event, qelt2::app::EventLoop& loop) override {
    if (const auto* window = std::get_if<qelt2::app::loop_event::Window>(&event);
        window && window->event->type == marker_type()) {
      ++markers_handled;
      return;
    }
    if (const auto* window = std::get_if<qelt2::app::loop_event::Window>(&event)) {
      last_window_event = window->event->type;
      if (window->event->type == SDL_WINDOWEVENT && window->event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ++size_changes;
    }
    if (std::holds_alternative<qelt2::app::loop_event::AboutToWait>(event)) ++loop_turns;
    inner_.dispatch_event(event, loop);
    if (std::holds_alternative<qelt2::app::loop_event::RedrawRequested>(event)) ++redraws_handled;
  }

 private:
  qelt2::app::LoopHandler& inner_;
};

qelt2::app::AppBuilder demo_builder() {
  // The frames' colour comes from the root's style.
  return qelt2::app::AppBuilder().title("QELT2 Demo").inner_size(640, 400).stylesheet("Demo { background-color: #3366CC; }");
}

qelt2::app::RootView demo_root() {
  return [] { return std::make_unique<DemoRoot>(); };
}

// The steps of the builder's run, so the scenario holds the handler and the loop's proxy.
template <class Scenario>
void run_scenario(qelt2::app::AppConfig config, Scenario scenario) {
  auto loop = qelt2::app::EventLoop::create();
  if (!loop) return;
  auto style = qelt2::app::handler::initial_style(config);
  qelt2::app::handler::AppHandler app(std::move(config), std::make_shared<qelt2::app::RootView>(demo_root()),
                                      std::move(style.engine), style.dark);
  const qelt2::app::EventLoopProxy proxy = loop->create_proxy();
  app.attach(proxy, std::nullopt);
  std::thread driver([&app, &scenario, &proxy] { scenario(app, proxy); });
  CountingHandler counting(app);
  loop->run(counting);
  loop_ended = true;
  driver.join();
  if (qelt2::app::send_user_event(proxy, qelt2::app::user_event::ShowWindow{})) std::puts("late send returned");
}

void run_with_proxy(void (*scenario)(qelt2::app::EventLoopProxy)) {
  run_scenario(demo_builder().config,
               [scenario](qelt2::app::handler::AppHandler&, const qelt2::app::EventLoopProxy& proxy) { scenario(proxy); });
}

qelt2::window::Position window_position(std::uint32_t id) {
  return on_ui([id] {
    qelt2::window::Position position;
    SDL_GetWindowPosition(SDL_GetWindowFromID(id), &position.x, &position.y);
    return position;
  });
}

// A user's drag that ends at (x, y): the window moves, then the window library reports it.
void drag_window(std::uint32_t id, int x, int y) {
  on_ui([id, x, y] {
    SDL_SetWindowPosition(SDL_GetWindowFromID(id), x, y);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MOVED;
    event.window.windowID = id;
    event.window.data1 = x;
    event.window.data2 = y;
    SDL_PushEvent(&event);
  });
  wait_until_handled();
}

// Typing "a", then two clicks at one place, as the window library reports them.
void send_second_window_input(std::uint32_t id) {
  on_ui([id] {
    const auto push = [](std::uint32_t type, auto fill) {
      SDL_Event event{};
      event.type = type;
      fill(event);
      SDL_PushEvent(&event);
    };
    for (const std::uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      push(type, [id](SDL_Event& e) {
        e.key.windowID = id;
        e.key.keysym.scancode = SDL_SCANCODE_A;
      });
      if (type != SDL_KEYDOWN) continue;
      push(SDL_TEXTINPUT, [id](SDL_Event& e) {
        e.text.windowID = id;
        std::strcpy(e.text.text, "a");
      });
    }
    push(SDL_MOUSEMOTION, [id](SDL_Event& e) {
      e.motion.windowID = id;
      e.motion.x = 40;
      e.motion.y = 30;
    });
    for (const std::uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN}) {
      push(type, [id](SDL_Event& e) {
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
      });
    }
  });
  wait_until_handled();
}

void print_position(const char* label, qelt2::window::Position position) {
  std::printf("%s %d %d\n", label, position.x, position.y);
}

// One secondary window beside the main one: a frame of each, its title and placement, snapping
// against the main window, a group move, and closing it alone.
void two_windows_test(qelt2::app::handler::AppHandler& app, const qelt2::app::EventLoopProxy& proxy,
                      const std::string& dir) {
  const std::uint32_t main_id = on_ui([&app] { return *app.window_id(); });
  const std::uint32_t second_id = on_ui([&app] {
    const std::vector<std::uint32_t> ids = app.secondary_windows().ids();
    return ids.empty() ? 0u : ids.front();
  });
  save_frame(capture_frame(), dir + "/main.png", "main");
  save_frame(capture_frame(second_id), dir + "/second.png", "second");
  std::printf("second_title %s\n", on_ui([second_id] { return std::string(SDL_GetWindowTitle(SDL_GetWindowFromID(second_id))); }).c_str());
  const qelt2::window::Position main_at = window_position(main_id);
  const qelt2::window::Position second_at = window_position(second_id);
  print_position("second_offset", {second_at.x - main_at.x, second_at.y - main_at.y});
  // Typed text goes to the focused node; nothing moves the focus in a secondary window.
  on_ui([&app, second_id] {
    qelt2::widget::tree::WidgetTree& tree = app.secondary_windows().find(second_id)->tree();
    tree.input().focused = tree.root();
  });
  send_second_window_input(second_id);
  std::printf("second_events %s\n", on_ui([] { return swatch_events(); }).c_str());

  drag_window(main_id, 100, 100);
  drag_window(second_id, 100 + 640 + 5, 103);
  print_position("snapped", window_position(second_id));
  std::printf("groups %zu\n", on_ui([&app] { return app.secondary_windows().snap_groups(); }));
  drag_window(main_id, 150, 120);
  print_position("group_moved", window_position(second_id));

  on_ui([second_id] {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = second_id;
    SDL_PushEvent(&event);
  });
  wait_until_handled();
  std::printf("after_close secondary %zu\n", on_ui([&app] { return app.secondary_windows().ids().size(); }));
  save_frame(capture_frame(), "/dev/null", "main_after_close");
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::Exit{});
}

// Under Wayland hiding destroys the main window and its GL context, which the secondary windows
// share; showing builds the main window again.
void rebuilt_window_test(qelt2::app::handler::AppHandler& app, const qelt2::app::EventLoopProxy& proxy) {
  save_frame(capture_frame(), "/dev/null", "frame");
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::HideWindow{});
  // The user event may reach the loop after the next posted closure.
  const auto closed = [&app] { return !app.has_window(); };
  if (!wait_until([&] { return on_ui(closed, &proxy); })) give_up("the window to close");
  std::printf("hidden secondary %zu\n", on_ui([&app] { return app.secondary_windows().ids().size(); }, &proxy));
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::ShowWindow{});
  save_frame(capture_frame(), "/dev/null", "shown");
  const std::vector<std::uint32_t> ids = on_ui([&app] { return app.secondary_windows().ids(); });
  for (const std::uint32_t id : ids) save_frame(capture_frame(id), "/dev/null", "second_shown");
  std::printf("shown secondary %zu\n", ids.size());
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::Exit{});
}

qelt2::app::AppConfig two_windows_config() {
  qelt2::window::WindowDeclaration declaration;
  declaration.id = "gauges";
  declaration.relative_to_main = true;
  declaration.offset = {20, 30};
  declaration.inner_size = {300, 200};
  declaration.min_inner_size = {100, 100};
  return demo_builder()
      .extra_stylesheet("Swatch { background-color: #CC3333; }")
      .snap_distance(10)
      .secondary_window({declaration, [] { return std::make_unique<SwatchRoot>(); }})
      .config;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "--hide-test") {
    run_with_proxy(hide_test);
  } else if (mode == "--two-windows") {
    run_scenario(two_windows_config(), [dir = std::string(argv[2])](qelt2::app::handler::AppHandler& app,
                                                                  const qelt2::app::EventLoopProxy& proxy) {
      two_windows_test(app, proxy, dir);
    });
  } else if (mode == "--rebuilt-window") {
    run_scenario(two_windows_config(), rebuilt_window_test);
  } else if (mode == "--devtools-test") {
    run_scenario(demo_builder().config, [dir = std::string(argv[2])](qelt2::app::handler::AppHandler& app,
                                                                    const qelt2::app::EventLoopProxy&) {
      devtools_test(app, dir);
    });
  } else if (mode == "--paced-tools") {
    run_scenario(demo_builder().config,
                 [span = std::chrono::milliseconds(std::atoi(argv[2]))](qelt2::app::handler::AppHandler&,
                                                                        const qelt2::app::EventLoopProxy&) {
                   paced_tools_test(span);
                 });
  } else if (mode == "--window-manager-test") {
    run_scenario(demo_builder().config,
                 [](qelt2::app::handler::AppHandler&, const qelt2::app::EventLoopProxy& proxy) {
                   window_manager_test(proxy);
                 });
  } else if (mode == "--hidden-maximized-test") {
    run_scenario(demo_builder().config, [](qelt2::app::handler::AppHandler&, const qelt2::app::EventLoopProxy& proxy) {
      hidden_maximized_test(proxy);
    });
  } else if (mode == "--tray-close-test") {
    qelt2::app::tray::TrayConfig tray;
    tray.items = {qelt2::app::tray::item::Exit{"Exit"}};
    run_scenario(demo_builder().tray(tray).config,
                 [](qelt2::app::handler::AppHandler& app, const qelt2::app::EventLoopProxy&) { tray_close_test(app); });
  } else if (mode == "--self-test") {
    run_scenario(demo_builder().config,
                 [dir = std::string(argv[2])](qelt2::app::handler::AppHandler&, const qelt2::app::EventLoopProxy&) {
                   self_test(dir);
                 });
  } else {
    demo_builder().run(demo_root());
  }
  std::puts("closed");
  std::fflush(stdout);
  // Detached threads may still run: leave without static destructors.
  std::_Exit(0);
}
