#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qelt2/core/testing/private_session_bus.h"
#include "qelt2/core/testing/program_run.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/gpu/image_decode.h"

namespace {

using qelt2::testing::ProgramRun;
using qelt2::testing::run_program;

std::string demo() { return QELT2_DEMO_PATH; }

qelt2::gpu::DecodedImage read_png(const std::filesystem::path& path) {
  const std::string bytes = qelt2::testing::read_file(path);
  auto image = qelt2::gpu::decode_image(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(image.has_value()) << path;
  return image.value_or(qelt2::gpu::DecodedImage{});
}

// Corners and centre carry one colour (sRGB), by default the clear colour #3366CC, give or take
// rounding.
void expect_cleared(const qelt2::gpu::DecodedImage& image, std::array<std::uint8_t, 3> rgb = {0x33, 0x66, 0xCC}) {
  ASSERT_GT(image.width, 2u);
  const std::array<std::pair<std::uint32_t, std::uint32_t>, 5> points{
      {{0, 0}, {image.width - 1, 0}, {0, image.height - 1}, {image.width - 1, image.height - 1}, {image.width / 2, image.height / 2}}};
  for (const auto& [x, y] : points) {
    const std::uint8_t* px = &image.rgba[(std::size_t{y} * image.width + x) * 4];
    EXPECT_NEAR(px[0], rgb[0], 2) << x << "," << y;
    EXPECT_NEAR(px[1], rgb[1], 2) << x << "," << y;
    EXPECT_NEAR(px[2], rgb[2], 2) << x << "," << y;
  }
}

// The pixel at (x, y) is near the colour.
// Window tests run side by side on one display and share its pointer: another test moving it
// away makes it leave this window at any moment.
std::string without_pointer_leaves(std::string output) {
  const std::string leave = "event MouseMove((-1.0, -1.0))\n";
  for (std::size_t at = output.find(leave); at != std::string::npos; at = output.find(leave, at)) {
    output.erase(at, leave.size());
  }
  return output;
}

void expect_pixel(const qelt2::gpu::DecodedImage& image, std::uint32_t x, std::uint32_t y, std::array<int, 3> rgb) {
  ASSERT_LT(x, image.width);
  ASSERT_LT(y, image.height);
  const std::uint8_t* px = &image.rgba[(std::size_t{y} * image.width + x) * 4];
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], rgb[c], 2) << x << "," << y << " channel " << c;
}

TEST(DemoProgram, StopsWithTheEventLoopTextWithoutAnyDisplay) {
  const ProgramRun run = run_program("env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET " + demo() + " 2>&1");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("Failed to create event loop: neither WAYLAND_DISPLAY nor WAYLAND_SOCKET nor DISPLAY is set.\n"),
            std::string::npos)
      << run.output;
}

TEST(DemoProgram, EmptyDisplayVariablesCountAsUnset) {
  const ProgramRun run = run_program("env DISPLAY= WAYLAND_DISPLAY= WAYLAND_SOCKET= " + demo() + " 2>&1");
  EXPECT_NE(run.output.find("Failed to create event loop: neither WAYLAND_DISPLAY"), std::string::npos) << run.output;
}

TEST(DemoProgram, OpensAWindowDrawsRunsPostsAndClosesUnderX11) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  qelt2::testing::TempDir dir;
  const ProgramRun run =
      run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET timeout 300 " + demo() + " --self-test " + dir.path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("frame 640x400 "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("posts 100000\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\nclosed\n"), std::string::npos) << run.output;

  const qelt2::gpu::DecodedImage first = read_png(dir / "first.png");
  EXPECT_EQ(first.width, 640u);
  EXPECT_EQ(first.height, 400u);
  expect_cleared(first);
  expect_pixel(first, 70, 45, {255, 0, 0});

  // The click focuses the root, which then gets the typed text before its key; Tab moves the
  // focus (the only focusable node gets it again) and never arrives as a key.
  EXPECT_NE(without_pointer_leaves(run.output).find("event MouseMove((10.0, 12.0))\n"
                            "event FocusGained\n"
                            "event MouseDown { button: Left, position: (10.0, 12.0) }\n"
                            "event MouseUp { button: Left, position: (10.0, 12.0) }\n"
                            "event CharInput('a')\n"
                            "event KeyDown(A)\n"
                            "event KeyUp(A)\n"
                            "event MouseWheel { delta: -40.0, delta_x: 0.0, position: (10.0, 12.0) }\n"
                            "event FocusGained\n"
                            "focused "),
            std::string::npos)
      << run.output;
  expect_pixel(read_png(dir / "focused.png"), 70, 45, {0, 255, 0});

  // F11 toggles full screen on and off again, and the recorded state follows.
  // Without a window manager the window never takes the screen's size: the frame keeps its own.
  EXPECT_NE(run.output.find("fullscreen 1 state 1\nfullscreen frame 640x400 root 640x400\nfullscreen 0 state 0\n"),
            std::string::npos)
      << run.output;

  // After a resize the frame covers the new size.
  const qelt2::gpu::DecodedImage resized = read_png(dir / "resized.png");
  EXPECT_EQ(resized.width, 800u);
  EXPECT_EQ(resized.height, 500u);
  expect_cleared(resized);
  // The tree was laid out for the new size.
  EXPECT_NE(run.output.find("root 800x500\n"), std::string::npos) << run.output;
}

// The line of `output` that starts with `prefix`, without the prefix.
std::string line_after(const std::string& output, const std::string& prefix) {
  const std::size_t at = output.find(prefix);
  if (at == std::string::npos) return {};
  const std::size_t start = at + prefix.size();
  return output.substr(start, output.find('\n', start) - start);
}

TEST(DemoProgram, UnderAWindowManagerLeavingFullScreenBringsBackTheMaximizedWindow) {
  const ProgramRun run = run_program(std::string(QELT2_WITH_WINDOW_MANAGER) +
                                     " env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET timeout 300 " + demo() +
                                     " --window-manager-test - 2>&1");
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 77) GTEST_SKIP() << "no Xvfb or openbox";
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string maximized = line_after(run.output, "maximized ");
  ASSERT_FALSE(maximized.empty()) << run.output;
  EXPECT_NE(maximized, "640x400") << run.output;
  EXPECT_EQ(line_after(run.output, "fullscreen 1 "), "maximized 0 window 1600x1000 frame 1600x1000 root 1600x1000")
      << run.output;
  EXPECT_EQ(line_after(run.output, "fullscreen 0 "),
            "maximized 1 window " + maximized + " frame " + maximized + " root " + maximized)
      << run.output;
}

TEST(DemoProgram, UnderAWindowManagerAMaximizedWindowHiddenAndShownAgainIsStillMaximized) {
  const ProgramRun run = run_program(std::string(QELT2_WITH_WINDOW_MANAGER) +
                                     " env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE timeout 300 " +
                                     demo() + " --hidden-maximized-test - 2>&1");
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 77) GTEST_SKIP() << "no Xvfb or openbox";
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string maximized = line_after(run.output, "maximized ");
  ASSERT_FALSE(maximized.empty()) << run.output;
  EXPECT_EQ(line_after(run.output, "shown maximized "), "1 window " + maximized) << run.output;
}

// On a session bus without a tray host (a bare X session, many window managers) the tray icon
// is never shown: closing the window ends the program and says why.
TEST(DemoProgram, WithoutATrayHostClosingTheWindowEndsTheProgramInsteadOfHidingIt) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  qelt2::testing::PrivateSessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  const ProgramRun run = run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE timeout 300 " +
                                     demo() + " --tray-close-test - 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[qelt2] no tray icon is shown: closing the window ends the program\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\nclosed\n"), std::string::npos) << run.output;
}

TEST(DemoProgram, AHiddenWindowDrawsNoFramesUntilShownAgain) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  const ProgramRun run = run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE timeout 300 " + demo() +
                                     " --hide-test -");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("hidden_frames 0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("shown 640x400 "), std::string::npos) << run.output;
  // Exit ended the loop; a send after that hands the event back.
  EXPECT_NE(run.output.find("late send returned\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\nclosed\n"), std::string::npos) << run.output;
}

TEST(DemoProgram, ASecondaryWindowDrawsItsOwnTreeSnapsMovesWithItsGroupAndClosesAlone) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  qelt2::testing::TempDir dir;
  const ProgramRun run = run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET timeout 300 " + demo() + " --two-windows " +
                                     dir.path().string());
  ASSERT_EQ(run.status, 0) << run.output;

  // Each window's frame has its own size and its own tree's colour.
  const qelt2::gpu::DecodedImage main = read_png(dir / "main.png");
  EXPECT_EQ(main.width, 640u);
  EXPECT_EQ(main.height, 400u);
  expect_cleared(main);
  const qelt2::gpu::DecodedImage second = read_png(dir / "second.png");
  EXPECT_EQ(second.width, 300u);
  EXPECT_EQ(second.height, 200u);
  expect_cleared(second, {0xCC, 0x33, 0x33});

  // An empty title gives way to the declaration's id; the window opens offset from the main one.
  EXPECT_NE(run.output.find("second_title gauges\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("second_offset 20 30\n"), std::string::npos) << run.output;

  // Its input reaches its own tree: the typed character before the key, and a second press at
  // the same place as a double click.
  EXPECT_NE(run.output.find("second_events CharInput('a') KeyDown(A) KeyUp(A) MouseDown { button: Left, position: "
                            "(40.0, 30.0) } MouseUp { button: Left, position: (40.0, 30.0) } DoubleClick { button: "
                            "Left, position: (40.0, 30.0) } \n"),
            std::string::npos)
      << run.output;

  // Dropped 5 px right of the main window's right edge with tops 3 px apart: it snaps against
  // the edge, aligns the tops and joins a group; moving the main window by (50, 20) moves it too.
  EXPECT_NE(run.output.find("snapped 740 100\ngroups 1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("group_moved 790 120\n"), std::string::npos) << run.output;

  // Its close request drops only it: the main window draws on.
  EXPECT_NE(run.output.find("after_close secondary 0\nmain_after_close 640x400 "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\nclosed\n"), std::string::npos) << run.output;
}

// A session that reports Wayland destroys the window on hide, and with it the GL context that
// the secondary windows share: they close with it and open again with the new main window.
TEST(DemoProgram, AWindowRebuiltAfterAWaylandHideReopensTheSecondaryWindows) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  const ProgramRun run = run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_SESSION_TYPE=wayland timeout 300 " +
                                     demo() + " --rebuilt-window -");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("hidden secondary 0\nshown 640x400 "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("second_shown 300x200 "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("shown secondary 1\n"), std::string::npos) << run.output;
}

}  // namespace

TEST(DemoProgram, F12OpensTheToolsOverTheFrameAndThePickerSelectsTheClickedElement) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  qelt2::testing::TempDir dir;
  const ProgramRun run = run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET timeout 300 " + demo() +
                                     " --devtools-test " + dir.path().string() + " 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  expect_cleared(read_png(dir / "before.png"));
  const qelt2::gpu::DecodedImage open = read_png(dir / "devtools.png");
  ASSERT_EQ(open.width, 640u);
  expect_pixel(open, 70, 45, {255, 0, 0});  // the application's frame stays under the panel
  // The panel's 85 % black over the clear colour, 350 px wide at the right edge.
  expect_pixel(open, 600, 300, {0x10, 0x27, 0x55});
  expect_pixel(open, 280, 300, {0x33, 0x66, 0xCC});
  EXPECT_NE(run.output.find("picking 1\npicked Demo press_reached_tree 0\n"), std::string::npos) << run.output;
  // The selection highlight's light blue tint covers the picked element.
  const qelt2::gpu::DecodedImage picked = read_png(dir / "picked.png");
  const std::uint8_t* px = &picked.rgba[(std::size_t{300} * picked.width + 150) * 4];
  EXPECT_GT(px[0], 0x33 + 10);
  EXPECT_GE(px[2], 0xCC - 2);
}

// Pointer moves over the open tools ask for far more frames than the display shows: the loop
// draws at most one per refresh (with slack, and the frames at both ends). Once nothing moves,
// the tools stop drawing. On an X server of its own: other programs' windows would expose it.
TEST(DemoProgram, OpenToolsDrawAtMostOneFramePerRefreshAndStopWhenNothingMoves) {
  const ProgramRun run = run_program(std::string(QELT2_WITH_WINDOW_MANAGER) +
                                     " env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET timeout 300 " + demo() +
                                     " --paced-tools 2000 2>/dev/null");
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 77) GTEST_SKIP() << "no Xvfb or openbox";
  ASSERT_EQ(run.status, 0) << run.output;
  int refresh_hz = 0, moving = 0, idle = -1;
  long long moving_ms = 0;
  const std::size_t at = run.output.find("refresh_hz ");
  ASSERT_NE(at, std::string::npos) << run.output;
  ASSERT_EQ(std::sscanf(run.output.c_str() + at, "refresh_hz %d moving_frames %d moving_ms %lld idle_frames %d",
                        &refresh_hz, &moving, &moving_ms, &idle),
            4)
      << run.output;
  const long long per_second = refresh_hz > 0 ? refresh_hz : 60;
  EXPECT_GE(moving, 1) << run.output;
  EXPECT_LE(moving, moving_ms * per_second * 5 / 4 / 1000 + 2) << run.output;
  EXPECT_LE(idle, 2) << run.output;
}

TEST(DemoProgram, ProfilingWritesTheFirstFrameLinesAndThenTheOneSecondBlocks) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  qelt2::testing::TempDir dir;
  const ProgramRun run = run_program("env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET QELT_PROFILE=1 timeout 300 " + demo() +
                                     " --devtools-test " + dir.path().string() + " 2>&1 >/dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::size_t first = run.output.find("[PROFILE first-frame] rebuild=");
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[PROFILE first-frame] rebuild=", first + 1), std::string::npos) << "written once";
  EXPECT_NE(run.output.find("[PROFILE first-frame]   measure_visits="), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[PROFILE first-frame]   apply_styles_calls=1 iter="), std::string::npos) << run.output;
  const std::size_t block = run.output.find("[PROFILE 1s] frames=");
  ASSERT_NE(block, std::string::npos) << run.output;
  EXPECT_LT(first, block);
  const char* starts[] = {"[PROFILE 1s] frames=", "  rebuild: ", "  animate: ", "  layout:  ", "  styles:  ",
                          "  dl:      ", "  render:  ", "  events:  mousemove_dispatches=", "  total_dispatch_visits="};
  std::size_t at = block;
  for (const char* start : starts) {
    EXPECT_EQ(run.output.compare(at, std::strlen(start), start), 0) << start << "\n" << run.output.substr(block);
    at = run.output.find('\n', at) + 1;
  }
}
