// A small program on the toolkit: opens a window and, with --self-test DIR, drives itself
// (frames read back to PNG files, posted closures, injected window events) and reports on stdout.

#include <SDL.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "qelt2/app/ui_task_queue.h"
#include "qelt2/gpu/testing/image_encoders.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/widget.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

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
  std::optional<qelt2::a11y::A11yInfo> accessibility() const override {
    qelt2::a11y::A11yInfo info;
    info.role = qelt2::a11y::A11yRole::TextInput;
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

// Runs `f` on the UI thread and waits for its result.
template <class F>
auto on_ui(F f) -> decltype(f()) {
  auto promise = std::make_shared<std::promise<decltype(f())>>();
  auto future = promise->get_future();
  qelt2::app::run_on_ui_thread([promise, f = std::move(f)]() mutable {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      promise->set_value();
    } else {
      promise->set_value(f());
    }
  });
  if (future.wait_for(10s) != std::future_status::ready) {
    std::puts("timeout waiting for the UI thread");
    std::fflush(stdout);
    std::_Exit(3);
  }
  return future.get();
}

qelt2::app::FramePixels capture_frame() {
  auto promise = std::make_shared<std::promise<qelt2::app::FramePixels>>();
  auto future = promise->get_future();
  qelt2::app::run_on_ui_thread([promise] {
    qelt2::app::capture_next_frame([promise](qelt2::app::FramePixels frame) { promise->set_value(std::move(frame)); });
  });
  if (future.wait_for(10s) != std::future_status::ready) {
    std::puts("timeout waiting for a frame");
    std::fflush(stdout);
    std::_Exit(3);
  }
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

void push_window_event(std::uint8_t window_event) {
  on_ui([window_event] {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = window_event;
    event.window.windowID = qelt2::app::CURRENT_WINDOW()->id;
    SDL_PushEvent(&event);
  });
}

void push_events(std::vector<SDL_Event> events) {
  on_ui([events = std::move(events)]() mutable {
    for (SDL_Event& event : events) {
      // Window events carry the window at the same place in every event type.
      event.key.windowID = qelt2::app::CURRENT_WINDOW()->id;
      SDL_PushEvent(&event);
    }
  });
}

SDL_Event key_event(SDL_Scancode code, bool pressed = true) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return event;
}

void push_key(SDL_Scancode code) { push_events({key_event(code)}); }

// A pointer move, a click, a typed "a", a wheel step and Tab, as the window system sends them;
// the click focuses the root, so the typed text reaches it.
void report_input(const std::string& dir) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 12;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "a");
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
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
      for (int i = 0; i < kPerThread; ++i) qelt2::app::run_on_ui_thread([count] { ++*count; });
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::printf("posts %ld\n", on_ui([count] { return *count; }));
}

void report_wake_latency() {
  Clock::duration worst{};
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(10ms);
    const Clock::time_point sent = Clock::now();
    worst = std::max(worst, on_ui([] { return Clock::now(); }) - sent);
  }
  std::printf("wake_max_us %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(worst).count()));
}

long cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

void report_idle_cpu() {
  const long before = cpu_ms();
  std::this_thread::sleep_for(5s);
  std::printf("idle_cpu_ms %ld\n", cpu_ms() - before);
}

void self_test(const std::string& dir) {
  save_frame(capture_frame(), dir + "/first.png", "frame");
  report_input(dir);
  report_posts_from_threads();
  report_wake_latency();
  report_idle_cpu();
  std::fflush(stdout);
  // Without a window manager the server answers a full-screen change late: each toggle waits
  // for the window's new size before the next one.
  for (const int width : {1600, 640}) {
    push_key(SDL_SCANCODE_F11);
    for (int i = 0; i < 100 && on_ui([] { return window_width(); }) != width; ++i) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(100ms);
    std::printf("fullscreen %d\n", on_ui([] {
                  return (SDL_GetWindowFlags(qelt2::app::CURRENT_WINDOW()->window) & SDL_WINDOW_FULLSCREEN) != 0;
                }) ? 1 : 0);
  }
  on_ui([] { SDL_SetWindowSize(qelt2::app::CURRENT_WINDOW()->window, 800, 500); });
  qelt2::app::FramePixels frame = capture_frame();
  for (int i = 0; i < 50 && frame.width != 800; ++i) {
    std::this_thread::sleep_for(50ms);
    frame = capture_frame();
  }
  save_frame(frame, dir + "/resized.png", "resized");
  const std::uint64_t laid_out = root_size;
  std::printf("root %ux%u\n", static_cast<unsigned>(laid_out >> 32), static_cast<unsigned>(laid_out & 0xFFFFFFFF));
  push_window_event(SDL_WINDOWEVENT_CLOSE);
}

// Frames served within the time while the window is hidden: a hidden window draws none.
void hide_test(qelt2::app::EventLoopProxy proxy) {
  save_frame(capture_frame(), "/dev/null", "frame");
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::HideWindow{});
  auto served = std::make_shared<std::atomic<int>>(0);
  on_ui([served] { qelt2::app::capture_next_frame([served](qelt2::app::FramePixels) { ++*served; }); });
  const long before = cpu_ms();
  std::this_thread::sleep_for(1s);
  std::printf("hidden_frames %d hidden_cpu_ms %ld\n", served->load(), cpu_ms() - before);
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::ShowWindow{});
  save_frame(capture_frame(), "/dev/null", "shown");
  qelt2::app::send_user_event(proxy, qelt2::app::user_event::Exit{});
}

qelt2::app::AppBuilder demo_builder() {
  // The frames' colour comes from the root's style.
  return qelt2::app::AppBuilder().title("QELT2 Demo").inner_size(640, 400).stylesheet("Demo { background-color: #3366CC; }");
}

qelt2::app::RootView demo_root() {
  return [] { return std::make_unique<DemoRoot>(); };
}

// The steps of the builder's run, so the test holds the loop's proxy.
void run_with_proxy(void (*scenario)(qelt2::app::EventLoopProxy)) {
  auto loop = qelt2::app::EventLoop::create();
  if (!loop) return;
  qelt2::app::AppConfig config = demo_builder().config;
  auto style = qelt2::app::handler::initial_style(config);
  qelt2::app::handler::AppHandler app(std::move(config), std::make_shared<qelt2::app::RootView>(demo_root()),
                                      std::move(style.engine), style.dark);
  app.proxy = loop->create_proxy();
  std::thread driver(scenario, app.proxy);
  loop->run(app);
  driver.join();
  if (qelt2::app::send_user_event(app.proxy, qelt2::app::user_event::ShowWindow{})) std::puts("late send returned");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "--hide-test") {
    run_with_proxy(hide_test);
  } else {
    std::thread driver;
    if (mode == "--self-test") driver = std::thread(self_test, std::string(argv[2]));
    demo_builder().run(demo_root());
    if (driver.joinable()) driver.join();
  }
  std::puts("closed");
  std::fflush(stdout);
  // Detached threads may still run: leave without static destructors.
  std::_Exit(0);
}
