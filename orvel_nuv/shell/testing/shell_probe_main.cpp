// The program's start-up with a driver beside it, for the window tests: the window's frames are
// read back to PNG files, and with --sign-in the driver logs in against the configured server
// as a user would and waits for the application frame.
//   orvel-nuv-probe DIR                      DIR/login.png
//   orvel-nuv-probe DIR --sign-in USER PASS  and DIR/frame.png once signed in
//   orvel-nuv-probe DIR --signed-in          DIR/frame.png once the saved token signed in
//   orvel-nuv-probe DIR --submit USER PASS   the login form's submit: DIR/frame.png once signed
//                                            in, else the error key and DIR/error.png
//   orvel-nuv-probe DIR --session-check-failed  the saved token's check failed without a refusal:
//                                            DIR/check.png, then the page's "try again" and
//                                            DIR/frame.png once signed in
//   orvel-nuv-probe DIR --first-frame        the first frame's time and the peak memory
//   orvel-nuv-probe DIR --page-switch USER PASS  signed in by the form, once its devices came, shows
//                                            each page as its rail entry does (the dashboard
//                                            last) and waits until the frames stop: a line per
//                                            page with the process's CPU time, the render time
//                                            of each of the switch's own frames, the count of the
//                                            frames only running animations asked for and the
//                                            longest render of one, and DIR/<page>.png of the
//                                            still screen
//   orvel-nuv-probe DIR --page-switch USER PASS --map-first-shown  the same, but the first page
//                                            left at once after the sign-in for the one shown
//                                            before it: the dashboard, shown last, shows its map
//                                            at the devices' view for the first time, and its
//                                            tiles are fetched during that switch
//   orvel-nuv-probe DIR --rest USER PASS SECONDS  signed in by the form, leaves the first page
//                                            open: after a while to settle, a line a minute and
//                                            one for all SECONDS with the process's CPU time as a
//                                            share of one core, each thread's share by name (the
//                                            UI thread as ui, llvmpipe's as gl), the frames and
//                                            their render time, and DIR/rest.png
//   orvel-nuv-probe DIR --sign-in-frames USER PASS  signed in by the form: once the devices came
//                                            and the screen is still, a line with the frames
//                                            drawn since the devices came, the longest of them
//                                            and its rebuild, layout, display list and render, the
//                                            time to the still screen, and the resident and
//                                            peak memory; then the resident memory once the
//                                            allocator gave back what it held free
//   orvel-nuv-probe DIR --change-then-signal N [slow]  sets the light theme and at once sends
//                                            itself signal N: "closed" once the loop has ended
//                                            and the settings were saved; with "slow" the
//                                            settings' writer is still busy with an earlier save
//                                            until a while after the loop's end

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "qelt2/perf/first_frame_report.h"
#include "qelt2/perf/frame_report.h"
#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/sidebar/sidebar.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/pages/login/login_actions.h"
#include "orvel_nuv/pages/login/submit_auth.h"
#include "orvel_nuv/shell/run_program.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/app/frame_capture.h"
#include "qelt2/async_runtime/testing/ui_result.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/gpu/testing/image_encoders.h"
#include "qelt2/widget/widget.h"

namespace {

using namespace std::chrono_literals;

// Long enough for a machine that runs every test at once.
constexpr auto kDeadline = 60s;

[[noreturn]] void give_up(const char* what) {
  std::printf("timeout waiting for %s\n", what);
  std::fflush(stdout);
  std::_Exit(3);
}

std::atomic<bool> root_built{false};
std::atomic<bool> loop_ended{false};
const orvel_nuv::shell::MadeContexts made = std::make_shared<std::optional<orvel_nuv::shell::RootContexts>>();

// Ends the probe once the settings' pending save is on disk; detached threads may still run, so
// without static destructors.
[[noreturn]] void finish() {
  orvel_nuv::shell::save_before_exit(made);
  std::puts("done");
  std::fflush(stdout);
  std::_Exit(0);
}

template <class F>
auto on_ui(F f) -> decltype(f()) {
  auto future = qelt2::async_runtime::testing::post_for_result(std::move(f));
  if (future.wait_for(kDeadline) != std::future_status::ready) give_up("the UI thread");
  return future.get();
}

template <class F>
void wait_until(F done, const char* what) {
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) give_up(what);
    std::this_thread::sleep_for(10ms);
  }
}

qelt2::app::FramePixels capture_frame() {
  auto promise = std::make_shared<std::promise<qelt2::app::FramePixels>>();
  auto future = promise->get_future();
  qelt2::async_runtime::run_on_ui_thread([promise] {
    qelt2::app::capture_next_frame([promise](qelt2::app::FramePixels frame) { promise->set_value(std::move(frame)); });
  });
  if (future.wait_for(kDeadline) != std::future_status::ready) give_up("a frame");
  return future.get();
}

void save_frame(const std::string& path, const char* label) {
  const qelt2::app::FramePixels frame = capture_frame();
  const auto png = qelt2::gpu::testing::encode_png(frame.rgba, frame.width, frame.height);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s %ux%u\n", label, frame.width, frame.height);
  std::fflush(stdout);
}

orvel_nuv::api::AuthCtx auth() {
  return on_ui([] { return qelt2::use_context<orvel_nuv::api::AuthCtx>(); });
}

bool signed_in() {
  return on_ui([] { return qelt2::use_context<orvel_nuv::api::AuthCtx>().current_user.get_untracked().has_value(); });
}

// What the login page does with a successful answer, without the page.
void sign_in(const std::string& user, const std::string& password) {
  const orvel_nuv::api::AuthCtx ctx = auth();
  auto reply = ctx.api.login(user, password);
  if (!reply) {
    std::printf("login failed: %s\n", reply.error().to_string().c_str());
    std::fflush(stdout);
    std::_Exit(4);
  }
  ctx.api.set_token(reply->token);
  ctx.current_user.set_anywhere(orvel_nuv::api::Session::from_login(std::move(*reply)));
}

// The login form's submit with the form filled in, as the button runs it; waits for the answer.
void submit_form(const std::string& user, const std::string& password) {
  on_ui([&] {
    namespace login = orvel_nuv::pages::login;
    auto app = qelt2::use_context<orvel_nuv::context::AppCtx>();
    login::LoginForm form = login::prefilled_login_form(app.settings->snapshot());
    form.username.set(user);
    form.password.set(password);
    login::submit_auth({qelt2::use_context<orvel_nuv::api::AuthCtx>(), std::move(app), std::move(form)}, false);
  });
  wait_until([] { return !on_ui([] { return qelt2::use_context<orvel_nuv::api::AuthCtx>().busy.get_untracked(); }); },
             "the login answer");
}

bool session_check_failed() {
  return on_ui([] { return qelt2::use_context<orvel_nuv::api::AuthCtx>().session_check_failure.get_untracked().has_value(); });
}

// The page's "try again" after a failed check of the saved session, as its button runs it.
void check_saved_session_again() {
  on_ui([] {
    auto app = qelt2::use_context<orvel_nuv::context::AppCtx>();
    orvel_nuv::pages::login::retry_saved_session({qelt2::use_context<orvel_nuv::api::AuthCtx>(), app,
                                                  orvel_nuv::pages::login::prefilled_login_form(app.settings->snapshot())});
  });
}

struct TalliedFrame {
  qelt2::perf::FrameTimes times{};
  bool devices_known = false;  // drawn with the sign-in's devices

  std::chrono::nanoseconds whole() const { return times.rebuild + times.layout + times.display_list + times.render; }
};
// What the UI thread drew since the tally was last reset. Read from the driver's thread: a task
// posted to the UI thread would itself bring a frame.
struct FrameTally {
  std::vector<TalliedFrame> frames;
  std::chrono::nanoseconds cpu_at_last_frame{};
  std::chrono::steady_clock::time_point last_frame{};
};
std::mutex tally_mutex;
FrameTally tally;

std::chrono::nanoseconds process_cpu_time() {
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec);
}

FrameTally read_tally() {
  std::lock_guard lock(tally_mutex);
  return tally;
}

void count_frames() {
  on_ui([] {
    const auto devices = qelt2::use_context<orvel_nuv::context::AppCtx>().devices;
    qelt2::perf::observe_frames([devices](const qelt2::perf::FrameTimes& times, const qelt2::perf::FrameCounts&) {
      const auto known = devices.get_untracked();
      std::lock_guard lock(tally_mutex);
      tally.frames.push_back({times, known && !known->empty()});
      tally.cpu_at_last_frame = process_cpu_time();
      tally.last_frame = std::chrono::steady_clock::now();
    });
    return 0;
  });
}

// The screen is still once no frame came for this long.
constexpr auto kStill = 1s;

FrameTally wait_until_still() {
  std::this_thread::sleep_for(kStill);
  FrameTally seen;
  wait_until(
      [&] {
        seen = read_tally();
        return std::chrono::steady_clock::now() - seen.last_frame >= kStill;
      },
      "a still screen");
  return seen;
}

// The click on the page's rail entry, as the rail handles it.
void show_page(orvel_nuv::context::PageId page) {
  namespace sidebar = orvel_nuv::components::sidebar;
  const auto app = qelt2::use_context<orvel_nuv::context::AppCtx>();
  const bool admin = sidebar::shows_admin_entry(qelt2::use_context<orvel_nuv::api::AuthCtx>().current_user.get_untracked());
  if (page == orvel_nuv::context::PageId::Settings) {
    sidebar::open_settings_from_sidebar(app, admin);
  } else {
    sidebar::on_sidebar_item(app, admin, orvel_nuv::context::sidebar_index(page, admin));
  }
}

double ms(std::chrono::nanoseconds span) { return std::chrono::duration<double, std::milli>(span).count(); }

// The switch's own frames with each one's render time, and apart the frames that only running
// animations asked for, with the longest render of one.
void print_split(const std::vector<TalliedFrame>& frames) {
  std::size_t animation = 0;
  std::chrono::nanoseconds longest{};
  for (const TalliedFrame& frame : frames) {
    if (!frame.times.animation_only) continue;
    ++animation;
    longest = std::max(longest, frame.times.render);
  }
  std::printf("frames %zu animation_frames %zu animation_max_ms %.1f render_ms", frames.size() - animation, animation,
              ms(longest));
  for (const TalliedFrame& frame : frames) {
    if (!frame.times.animation_only) std::printf(" %.1f", ms(frame.times.render));
  }
  std::printf("\n");
}

// The sign-in's devices, and the still screen after them: a dashboard left before they came would
// show their map's view for the first time on coming back, and its tiles are the sign-in's work.
void wait_for_the_devices() {
  const auto devices_came = [] {
    return on_ui([] {
      const auto devices = qelt2::use_context<orvel_nuv::context::AppCtx>().devices.get_untracked();
      return devices && !devices->empty();
    });
  };
  wait_until(devices_came, "the devices");
  wait_until_still();
}

// A line of /proc/self/status in kB, such as VmRSS.
long status_kb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') return std::atol(line.c_str() + key.size() + 1);
  }
  return 0;
}

void sign_in_frames() {
  wait_until([] { return std::ranges::any_of(read_tally().frames, &TalliedFrame::devices_known); }, "the devices");
  const auto came = std::chrono::steady_clock::now();
  const FrameTally seen = wait_until_still();
  // From the first frame drawn with the devices.
  const auto first = std::ranges::find_if(seen.frames, &TalliedFrame::devices_known);
  const std::vector<TalliedFrame> frames(first, seen.frames.end());
  TalliedFrame longest;
  for (const TalliedFrame& frame : frames) {
    if (frame.whole() > longest.whole()) longest = frame;
  }
  std::printf(
      "sign_in frames %zu longest_ms %.1f (rebuild %.1f layout %.1f display_list %.1f render %.1f) still_ms %.1f "
      "rss_mib %.1f peak_mib %.1f\n",
      frames.size(), ms(longest.whole()), ms(longest.times.rebuild), ms(longest.times.layout),
      ms(longest.times.display_list), ms(longest.times.render), ms(seen.last_frame - came),
      status_kb("VmRSS") / 1024.0, status_kb("VmHWM") / 1024.0);
  // What of it the allocator holds free: given back, it leaves what the program still uses.
  malloc_trim(0);
  std::printf("sign_in rss_after_trim_mib %.1f\n", status_kb("VmRSS") / 1024.0);
  std::fflush(stdout);
}

void switch_pages(const std::string& dir, bool map_first_shown) {
  std::vector<orvel_nuv::context::PageInfo> order(orvel_nuv::context::PAGES.begin() + 1, orvel_nuv::context::PAGES.end());
  order.push_back(orvel_nuv::context::PAGES.front());
  // Left before the devices came, the map has not yet drawn their view. For the page shown
  // before the dashboard: each switch measured is then a switch to another page.
  if (map_first_shown) {
    on_ui([page = order[order.size() - 2].page] {
      show_page(page);
      return 0;
    });
  }
  wait_for_the_devices();
  for (const orvel_nuv::context::PageInfo& info : order) {
    // In one task: each task brings a frame of its own.
    const auto [cpu_before, clicked] = on_ui([page = info.page] {
      {
        std::lock_guard lock(tally_mutex);
        tally = {};
      }
      const auto started = std::pair(process_cpu_time(), std::chrono::steady_clock::now());
      show_page(page);
      return started;
    });
    const FrameTally seen = wait_until_still();
    std::printf("page %.*s cpu_ms %.1f wall_ms %.1f ", static_cast<int>(info.id.size()), info.id.data(),
                seen.frames.empty() ? 0.0 : ms(seen.cpu_at_last_frame - cpu_before),
                seen.frames.empty() ? 0.0 : ms(seen.last_frame - clicked));
    print_split(seen.frames);
    std::fflush(stdout);
    save_frame(dir + "/" + std::string(info.id) + ".png", "still");
  }
}

// CPU time of each of the process's threads by name, from /proc; the UI thread is the first.
struct ThreadTimes {
  std::map<std::string, double> seconds;  // summed over the threads of a name
  double total = 0;
};

std::string thread_group(const std::string& comm, bool ui) {
  if (ui) return "ui";
  // llvmpipe's rasterisers are the GL threads, shown as one.
  if (comm.starts_with("llvmpipe")) return "gl";
  return comm;
}

ThreadTimes thread_times() {
  ThreadTimes times;
  const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
  const std::string self = std::to_string(::getpid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The name may hold spaces: the fields after it start past its closing parenthesis.
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stod(field);
      if (i == 15) stime = std::stod(field);
    }
    const double seconds = (utime + stime) / tick;
    times.seconds[thread_group(line.substr(open + 1, close - open - 1), task.path().filename() == self)] += seconds;
    times.total += seconds;
  }
  return times;
}

// The share of one core each thread group used between two readings, the busiest first.
std::string thread_shares(const ThreadTimes& before, const ThreadTimes& after, double wall) {
  std::vector<std::pair<double, std::string>> shares;
  for (const auto& [name, seconds] : after.seconds) {
    const auto was = before.seconds.find(name);
    const double used = seconds - (was == before.seconds.end() ? 0.0 : was->second);
    if (used > 0) shares.emplace_back(100 * used / wall, name);
  }
  std::sort(shares.rbegin(), shares.rend());
  std::string text;
  for (const auto& [share, name] : shares) text += fmt::format(" {}={:.2f}", name, share);
  return text;
}

double render_ms(const std::vector<TalliedFrame>& frames, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < frames.size(); ++i) sum += ms(frames[i].times.render);
  return sum;
}

// The page left open as an operator leaves it: what it costs while nothing is done, over the
// whole span and each minute of it, so that a slow minute shows.
void stay_at_rest(std::chrono::seconds span) {
  constexpr auto kSettle = 5s;
  constexpr auto kMinute = 60s;
  std::this_thread::sleep_for(kSettle);
  {
    std::lock_guard lock(tally_mutex);
    tally = {};
  }
  const ThreadTimes first = thread_times();
  const auto started = std::chrono::steady_clock::now();
  ThreadTimes minute_start = first;
  auto minute_started = started;
  std::size_t minute_frames = 0;
  int minute = 0;
  for (auto left = span; left > 0s;) {
    const auto step = std::min(left, std::chrono::duration_cast<std::chrono::seconds>(kMinute));
    std::this_thread::sleep_until(minute_started + step);
    left -= step;
    const FrameTally seen = read_tally();
    const ThreadTimes now = thread_times();
    const auto ended = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double>(ended - minute_started).count();
    std::printf("rest minute %d cpu_percent %.2f frames %zu render_ms %.1f threads%s\n", ++minute,
                100 * (now.total - minute_start.total) / wall,
                seen.frames.size() - minute_frames, render_ms(seen.frames, minute_frames),
                thread_shares(minute_start, now, wall).c_str());
    std::fflush(stdout);
    minute_start = now;
    minute_started = ended;
    minute_frames = seen.frames.size();
  }
  const FrameTally seen = read_tally();
  const ThreadTimes last = thread_times();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("rest cpu_percent %.2f frames %zu render_ms %.1f threads%s\n", 100 * (last.total - first.total) / wall,
              seen.frames.size(), render_ms(seen.frames, 0), thread_shares(first, last, wall).c_str());
  std::fflush(stdout);
}

// An earlier save whose report holds the writer's thread until 300 ms after the event loop's
// end; back once that save is on disk, so a change made next waits for the writer.
void hold_the_writer() {
  auto held = std::make_shared<std::atomic<bool>>(false);
  on_ui([held] {
    const auto app = qelt2::use_context<orvel_nuv::context::AppCtx>();
    orvel_nuv::config::update(
        *app.settings, [](orvel_nuv::config::Settings& s) { s.ui_state.search_query = "earlier"; },
        [held](const orvel_nuv::config::SaveOutcome&) {
          *held = true;
          const auto until = std::chrono::steady_clock::now() + kDeadline;
          while (!loop_ended && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
          std::this_thread::sleep_for(300ms);
        });
  });
  wait_until([held] { return held->load(); }, "the earlier save");
}

void drive(int argc, char** argv) {
  const std::string dir = argv[1];
  const std::string mode = argc > 2 ? argv[2] : "";
  wait_until([] { return root_built.load(); }, "the root view");
  save_frame(dir + "/login.png", "login");
  if (mode == "--sign-in" && argc == 5) sign_in(argv[3], argv[4]);
  if (mode == "--submit" && argc == 5) {
    submit_form(argv[3], argv[4]);
    if (!signed_in()) {
      const auto error = on_ui([] { return qelt2::use_context<orvel_nuv::api::AuthCtx>().auth_error.get_untracked(); });
      std::printf("auth_error=%s\n", error.value_or("").c_str());
      save_frame("/dev/null", "rebuilt");
      save_frame(dir + "/error.png", "error");
      finish();
    }
  }
  if (mode == "--session-check-failed") {
    wait_until(session_check_failed, "the failed session check");
    save_frame("/dev/null", "rebuilt");
    save_frame(dir + "/check.png", "check");
    check_saved_session_again();
  }
  if (mode == "--sign-in" || mode == "--signed-in" || mode == "--submit" || mode == "--session-check-failed") {
    wait_until(signed_in, "the sign-in");
    // The frame after the one that rebuilt the layout.
    save_frame("/dev/null", "rebuilt");
    save_frame(dir + "/frame.png", "frame");
  }
  if (mode == "--change-then-signal" && (argc == 4 || (argc == 5 && std::string_view(argv[4]) == "slow"))) {
    if (argc == 5) hold_the_writer();
    on_ui([] {
      const auto app = qelt2::use_context<orvel_nuv::context::AppCtx>();
      orvel_nuv::config::update(*app.settings, [](orvel_nuv::config::Settings& s) { s.theme = "light"; });
    });
    ::kill(::getpid(), std::atoi(argv[3]));
    wait_until([] { return false; }, "the event loop's end");
  }
  const bool map_first_shown = argc == 6 && std::string_view(argv[5]) == "--map-first-shown";
  if (mode == "--page-switch" && (argc == 5 || map_first_shown)) {
    count_frames();
    // The form's submit, which also loads what the pages show.
    submit_form(argv[3], argv[4]);
    wait_until(signed_in, "the sign-in");
    switch_pages(dir, map_first_shown);
  }
  if (mode == "--sign-in-frames" && argc == 5) {
    count_frames();
    submit_form(argv[3], argv[4]);
    wait_until(signed_in, "the sign-in");
    sign_in_frames();
  }
  if (mode == "--rest" && argc == 6) {
    count_frames();
    submit_form(argv[3], argv[4]);
    wait_until(signed_in, "the sign-in");
    const auto seconds = qelt2::parse_int<std::uint32_t>(argv[5]);
    stay_at_rest(std::chrono::seconds(seconds.value_or(60)));
    save_frame(dir + "/rest.png", "rest");
  }
  finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  orvel_nuv::shell::install_logging();
  orvel_nuv::config::Settings settings = orvel_nuv::shell::load_settings();
  qelt2::signal::Signal<std::string> theme(orvel_nuv::theme_data::settings_theme_zss(settings));
  qelt2::app::AppBuilder builder = orvel_nuv::shell::app_builder(settings, theme);
  // Window tests run side by side: none of them hands over to another.
  builder.config.app_id.reset();
  const bool first_frame = argc > 2 && std::string_view(argv[2]) == "--first-frame";
  if (!first_frame) std::thread(drive, argc, argv).detach();
  std::move(builder).run([root = orvel_nuv::shell::root_closure(std::move(settings), theme, made), first_frame] {
    auto widget = root();
    // Asked before the first frame is drawn, so the report follows that very frame as soon as
    // it is presented.
    if (first_frame) {
      qelt2::app::capture_next_frame([](const qelt2::app::FramePixels&) {
        qelt2::perf::first_frame_report();
        std::_Exit(0);
      });
    }
    root_built = true;
    return widget;
  });
  loop_ended = true;
  orvel_nuv::shell::save_before_exit(made);
  std::puts("closed");
  std::fflush(stdout);
  std::_Exit(0);
}
