// The program itself: started as a process, with its configuration in a private folder.

#include <gtest/gtest.h>

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "orvel_nuv/api/client.h"
#include "qelt2/core/testing/heap_bytes.h"
#include "qelt2/core/testing/program_run.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/gpu/image_decode.h"
#include "tests/fake_server/fake_server.h"

namespace orvel_nuv::shell {
namespace {

using namespace std::chrono_literals;
using qelt2::testing::TempDir;

using qelt2::testing::ProgramRun;

using qelt2::testing::run_program;

enum class Display { X11, None };

// A home of its own: configuration, data and cache in the folder, no session bus, no log filter.
std::string private_env(const TempDir& home, Display display = Display::X11) {
  const std::string dir = home.path().string();
  return std::string("env -u SPDLOG_LEVEL -u NO_COLOR -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u WAYLAND_SOCKET ") +
         (display == Display::None ? "-u DISPLAY " : "") + "HOME=" + dir +
         " XDG_CONFIG_HOME=" + dir + "/config XDG_DATA_HOME=" + dir + "/data XDG_CACHE_HOME=" + dir + "/cache ";
}

void write_config(const TempDir& home, const std::string& json) {
  std::filesystem::create_directories(home / "config/orvel-nuv");
  qelt2::testing::write_file(home / "config/orvel-nuv/config.json", json);
}

bool has_display() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

std::size_t position_of(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part << " in:\n" << text;
  return at;
}

TEST(OrvelNuvProgram, WithoutADisplayLogsItsStartAndStopsWithTheEventLoopText) {
  TempDir home;
  const ProgramRun r = run_program(private_env(home, Display::None) + "timeout 120 " ORVEL_NUV_PATH " 2>&1");
  EXPECT_NE(r.status, 0);
  const std::size_t start = position_of(r.output, " INFO orvel_nuv: Orvel Nuv запуск\n");
  const std::size_t settings =
      position_of(r.output, " INFO orvel_nuv: Настройки: theme=dark, lang=ru, server=http://localhost:20070\n");
  const std::size_t failure =
      position_of(r.output, "Failed to create event loop: neither WAYLAND_DISPLAY nor WAYLAND_SOCKET nor DISPLAY is set.\n");
  EXPECT_LT(start, settings);
  EXPECT_LT(settings, failure);
}

// Large blocks get pages of their own from the start: the bound is fixed before anything runs.
TEST(OrvelNuvProgram, FixesTheBoundOfLargeBlocksBeforeItStarts) {
  if (qelt2::testing::sanitizer_allocator()) GTEST_SKIP() << "the sanitizer's runtime must be loaded first";
  TempDir home;
  const ProgramRun r = run_program(private_env(home, Display::None) + "LD_PRELOAD=" MALLOPT_PRELOAD_PATH
                                   " timeout 120 " ORVEL_NUV_PATH " 2>&1");
  const std::size_t fixed = position_of(r.output, "mallopt " + std::to_string(M_MMAP_THRESHOLD) + " ");
  const std::size_t start = position_of(r.output, "Orvel Nuv запуск");
  EXPECT_LT(fixed, start);
}

TEST(OrvelNuvProgram, ColoursItsLinesOnATerminalUnlessNoColorIsSet) {
  struct Case {
    const char* no_color;
    bool escapes;
  };
  for (const Case c : {Case{"NO_COLOR=1", false}, Case{"NO_COLOR=", true}}) {
    TempDir home;
    // `script` gives the program a terminal, where colours would be on.
    const ProgramRun r = run_program(private_env(home, Display::None) + "" + c.no_color +
                             " timeout 120 script -qec " ORVEL_NUV_PATH " /dev/null 2>&1");
    ASSERT_NE(r.output.find("Orvel Nuv запуск"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\x1b') != std::string::npos, c.escapes) << c.no_color << "\n" << r.output;
  }
}

TEST(OrvelNuvProgram, AFilterForTheApplicationCannotLowerItsInfoLines) {
  TempDir home;
  const ProgramRun r = run_program(private_env(home, Display::None) + "SPDLOG_LEVEL=orvel_nuv=error timeout 120 " ORVEL_NUV_PATH " 2>&1");
  EXPECT_NE(r.output.find("Orvel Nuv запуск"), std::string::npos) << r.output;
}

qelt2::gpu::DecodedImage read_png(const std::filesystem::path& path) {
  const std::string bytes = qelt2::testing::read_file(path);
  auto image = qelt2::gpu::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(image.has_value()) << path;
  return image.value_or(qelt2::gpu::DecodedImage{});
}

std::array<int, 3> pixel(const qelt2::gpu::DecodedImage& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* px = &image.rgba[(std::size_t{y} * image.width + x) * 4];
  return {px[0], px[1], px[2]};
}

void expect_colour(const qelt2::gpu::DecodedImage& image, std::uint32_t x, std::uint32_t y, std::array<int, 3> rgb) {
  ASSERT_LT(x, image.width);
  ASSERT_LT(y, image.height);
  const std::array<int, 3> got = pixel(image, x, y);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], rgb[c], 2) << x << "," << y << " channel " << c;
}

ProgramRun probe(const TempDir& home, const std::string& args) {
  return run_program(private_env(home) + "timeout 300 " ORVEL_NUV_PROBE_PATH " " + home.path().string() + " " + args + " 2>&1");
}

TEST(OrvelNuvProgram, OpensItsWindowOnTheLoginLayerInTheConfiguredTheme) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  struct Case {
    const char* config;
    std::array<int, 3> background;
  };
  for (const Case& c : {Case{"{}", {0x31, 0x33, 0x38}}, Case{R"({"theme":"light"})", {0xF5, 0xF6, 0xFA}}}) {
    TempDir home;
    write_config(home, c.config);
    const ProgramRun r = probe(home, "");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("login 1280x800\n"), std::string::npos) << r.output;
    // No saved token: no start-up sync.
    EXPECT_EQ(r.output.find("Валидация сохранённого токена..."), std::string::npos) << r.output;
    const qelt2::gpu::DecodedImage login = read_png(home / "login.png");
    ASSERT_EQ(login.width, 1280u);
    // Beside the login card, which stands in the middle.
    const std::array<std::array<std::uint32_t, 2>, 3> points{{{0, 0}, {100, 400}, {1279, 799}}};
    for (const auto& [x, y] : points) expect_colour(login, x, y, c.background);
  }
}

// A session's end, a shutdown or a closed terminal ends the loop as a quit does: the change
// made just before is on disk, and the next start shows it.
TEST(OrvelNuvProgram, AQuitSignalEndsTheLoopAndKeepsTheChangeJustMade) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir home;
    write_config(home, "{}");
    const ProgramRun r = probe(home, "--change-then-signal " + std::to_string(number));
    ASSERT_EQ(r.status, 0) << number << "\n" << r.output;
    EXPECT_NE(r.output.find("closed\n"), std::string::npos) << r.output;
    const ProgramRun again = probe(home, "");
    ASSERT_EQ(again.status, 0) << again.output;
    expect_colour(read_png(home / "login.png"), 0, 0, {0xF5, 0xF6, 0xFA});
  }
}

// A slow save: the writer is still busy with an earlier one when the signal ends the loop, so the
// change made just before waits behind it; the program waits for both before it ends.
TEST(OrvelNuvProgram, AQuitSignalWaitsForASlowSaveAndTheChangeBehindIt) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  TempDir home;
  write_config(home, "{}");
  const ProgramRun r = probe(home, "--change-then-signal " + std::to_string(SIGTERM) + " slow");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("closed\n"), std::string::npos) << r.output;
  const std::string saved = qelt2::testing::read_file(home / "config/orvel-nuv/config.json");
  EXPECT_NE(saved.find(R"("theme": "light")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("search_query": "earlier")"), std::string::npos) << saved;
}

std::string saved_server_config(const std::string& url, const std::string& token_field) {
  return R"({"servers":[{"id":"s1","name":"demo","url":")" + url + R"(","accounts":[{"id":"a1","username":"operator")" +
         token_field + R"(}],"active_account_id":"a1"}],"active_server_id":"s1"})";
}

// A configuration with the operator's token saved for the server; the token, empty when the
// login failed.
std::string write_saved_token(const TempDir& home, const tests::fake_server::FakeServer& server) {
  const auto login = api::ApiClient(server.base_url()).login("operator", "operator");
  if (!login) return {};
  write_config(home, saved_server_config(server.base_url(), R"(,"auth_token":")" + login->token + "\""));
  return login->token;
}

void expect_frame_with_status_bar(const TempDir& home) {
  const qelt2::gpu::DecodedImage frame = read_png(home / "frame.png");
  ASSERT_EQ(frame.height, 800u);
  // The status bar (header colour, 36 px) under the content area (page colour, seen in the
  // dashboard's left padding).
  expect_colour(frame, 82, 400, {0x31, 0x33, 0x38});
  expect_colour(frame, 400, 800 - 30, {0x2B, 0x2D, 0x31});
  expect_colour(frame, 400, 800 - 6, {0x2B, 0x2D, 0x31});
  // Its texts stand at the right end.
  bool marked = false;
  for (std::uint32_t x = 900; x < 1270 && !marked; ++x) marked = pixel(frame, x, 800 - 18) != std::array<int, 3>{0x2B, 0x2D, 0x31};
  EXPECT_TRUE(marked);
}

TEST(OrvelNuvProgram, AScriptedLoginShowsTheFrameWithTheStatusBar) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  TempDir home;
  write_config(home, saved_server_config(server.base_url(), ""));
  const ProgramRun r = probe(home, "--sign-in operator operator");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("server=" + server.base_url() + "\n"), std::string::npos) << r.output;
  // Nothing saved: no start-up sync.
  EXPECT_EQ(r.output.find("Валидация сохранённого токена..."), std::string::npos) << r.output;
  expect_frame_with_status_bar(home);
}

// The page-switch benchmark's driver: every page in the rail's order, each with its own frames
// and apart the frames only running animations asked for, such as the dashboard's markers
// growing in on its map.
TEST(OrvelNuvProgram, ThePageSwitchProbeShowsEveryPageInTheRailsOrderAndCountsItsFrames) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  TempDir home;
  write_config(home, saved_server_config(server.base_url(), ""));
  const ProgramRun r = probe(home, "--page-switch operator operator");
  ASSERT_EQ(r.status, 0) << r.output;
  std::size_t from = 0;
  for (const char* page : {"facilities", "devices", "readings", "schedules", "admin", "settings", "dashboard"}) {
    const std::size_t at = r.output.find(std::string("\npage ") + page + " cpu_ms ", from);
    ASSERT_NE(at, std::string::npos) << page << " after " << from << " in:\n" << r.output;
    const std::string line = r.output.substr(at + 1, r.output.find('\n', at + 1) - at - 1);
    int frames = 0;
    int animation_frames = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + line.find(" frames "), " frames %d animation_frames %d", &frames,
                          &animation_frames),
              2)
        << line;
    EXPECT_GE(frames, 1) << line;
    if (std::string_view(page) == "dashboard") {
      EXPECT_GE(animation_frames, 1) << line;
    }
    EXPECT_TRUE(std::filesystem::exists(home / (std::string(page) + ".png"))) << page;
    from = at + 1;
  }
  // The administration page loaded its users as it does when its entry is clicked.
  const auto requests = server.requests();
  EXPECT_TRUE(std::ranges::any_of(requests, [](const auto& request) { return request.path == "/api/users"; }));
}

// An address saved with a user name and password: neither reaches the log, the server or the
// file again.
TEST(OrvelNuvProgram, CredentialsInASavedAddressAreDroppedBeforeAnythingUsesIt) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  TempDir home;
  const std::string hostport = server.base_url().substr(std::string_view("http://").size());
  write_config(home, saved_server_config("http:/user:secret@" + hostport, ""));
  const ProgramRun r = probe(home, "--sign-in operator operator");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("server=" + server.base_url() + "\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("secret"), std::string::npos) << r.output;
  const std::string removed = "удалены имя пользователя и пароль";
  const std::size_t first = position_of(r.output, removed);
  EXPECT_EQ(r.output.find(removed, first + 1), std::string::npos) << "logged once";
  const auto requests = server.requests();
  EXPECT_FALSE(requests.empty());
  for (const auto& request : requests) EXPECT_FALSE(request.header("Authorization").starts_with("Basic")) << request.path;
  EXPECT_EQ(qelt2::testing::read_file(home / "config/orvel-nuv/config.json").find("secret"), std::string::npos);
}

TEST(OrvelNuvProgram, ASavedTokenSignsInAtStartAndShowsTheFrameWithItsData) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  TempDir home;
  const std::string token = write_saved_token(home, server);
  ASSERT_FALSE(token.empty());
  const ProgramRun r = probe(home, "--signed-in");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::size_t validating = position_of(r.output, "orvel_nuv: Валидация сохранённого токена...\n");
  const std::size_t valid = position_of(r.output, "Токен валиден, пользователь: operator");
  EXPECT_LT(validating, valid);
  EXPECT_EQ(r.output.find(token), std::string::npos) << "the token reached the log";
  expect_frame_with_status_bar(home);
}

// The server answers the saved token's check with an error: the login page says so, the log
// says it once, and the page's "try again" signs in with the kept token.
TEST(OrvelNuvProgram, AServerErrorOnTheSavedTokenCheckIsShownOnTheLoginPageAndCanBeTriedAgain) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  TempDir home;
  ASSERT_FALSE(write_saved_token(home, server).empty());
  server.script("GET", "/api/auth/me", tests::fake_server::Fault::reply(503, "Service Unavailable").once());
  const ProgramRun r = probe(home, "--session-check-failed");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string failed = "Проверка сохранённого токена не удалась: Server 503: Service Unavailable";
  const std::size_t first = position_of(r.output, failed);
  EXPECT_EQ(r.output.find(failed, first + 1), std::string::npos) << "logged once";
  EXPECT_NE(r.output.find("Токен валиден, пользователь: operator"), std::string::npos) << r.output;
  std::size_t checks = 0;
  for (const auto& request : server.requests()) checks += request.path == "/api/auth/me";
  EXPECT_EQ(checks, 2u);
  const qelt2::gpu::DecodedImage check = read_png(home / "check.png");
  ASSERT_EQ(check.width, 1280u);
  // The failure stands in the error colour under the password field.
  bool red = false;
  for (std::uint32_t y = 580; y < 630 && !red; ++y)
    for (std::uint32_t x = 460; x < 820 && !red; ++x) {
      const auto [r, g, b] = pixel(check, x, y);
      red = r > 200 && g < 110 && b < 110;
    }
  EXPECT_TRUE(red) << "the page shows the failure";
  expect_frame_with_status_bar(home);
}

// The rail's sixth button, the administration entry, is there only for an account that may read
// users, roles or the journal: the operator, not the engineer.
TEST(OrvelNuvProgram, AGoodLoginThroughTheFormShowsTheFrameAndSavesTheAccountWithItsTokenSealed) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  struct Case {
    const char* account;
    bool admin_entry;
  };
  for (const Case& c : {Case{"operator", true}, Case{"engineer", false}}) {
    tests::fake_server::FakeServer server;
    ASSERT_TRUE(server.start());
    TempDir home;
    write_config(home, saved_server_config(server.base_url(), ""));
    const ProgramRun r = probe(home, std::string("--submit ") + c.account + " " + c.account);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(std::string("Авторизация успешна: ") + c.account), std::string::npos) << r.output;
    expect_frame_with_status_bar(home);
    const qelt2::gpu::DecodedImage frame = read_png(home / "frame.png");
    const std::array<int, 3> rail = pixel(frame, 4, 471);
    EXPECT_EQ(pixel(frame, 16, 471) != rail, c.admin_entry) << c.account;
    const std::string saved = qelt2::testing::read_file(home / "config/orvel-nuv/config.json");
    EXPECT_NE(saved.find(std::string(R"("username": ")") + c.account + "\""), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("auth_token": "enc:v1:)"), std::string::npos) << saved;
  }
}

TEST(OrvelNuvProgram, ABadLoginThroughTheFormShowsTheTranslatedErrorOnTheLoginLayer) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  TempDir home;
  write_config(home, saved_server_config(server.base_url(), ""));
  const ProgramRun r = probe(home, "--submit operator wrong");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("auth_error=auth.error.invalid_credentials\n"), std::string::npos) << r.output;
  const qelt2::gpu::DecodedImage error = read_png(home / "error.png");
  ASSERT_EQ(error.width, 1280u);
  // Still the login layer, with the error's line in the error colour inside the card.
  expect_colour(error, 0, 0, {0x31, 0x33, 0x38});
  std::size_t red = 0;
  for (std::uint32_t y = 0; y < error.height; ++y)
    for (std::uint32_t x = 0; x < error.width; ++x) {
      const std::array<int, 3> rgb = pixel(error, x, y);
      red += rgb[0] > 200 && rgb[1] < 100 && rgb[2] < 100;
    }
  EXPECT_GT(red, 50u);
}

// The lock of the running instance is an abstract socket of this user.
bool instance_running() {
  const std::string table = qelt2::testing::read_file("/proc/net/unix");
  return table.find("@com.orvel.nuv." + std::to_string(::getuid()) + "\n") != std::string::npos;
}

// A process started by the test through the shell, killed when the test ends.
class Started {
 public:
  explicit Started(const std::string& command) : pid_(fork()) {
    if (pid_ == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Started() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_;
};

TEST(OrvelNuvProgram, ASecondStartHandsOverToTheFirstAndExitsZero) {
  if (!has_display()) GTEST_SKIP() << "no X server";
  if (instance_running()) GTEST_SKIP() << "the program runs already";
  TempDir home;
  const Started first("exec " + private_env(home) + ORVEL_NUV_PATH " 2>" + (home / "first.log").string());
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (!instance_running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(instance_running()) << qelt2::testing::read_file(home / "first.log");

  const auto second_log = home / "second.log";
  const ProgramRun second = run_program(private_env(home) + "timeout 120 " ORVEL_NUV_PATH " 2>" + second_log.string());
  const std::string logged = qelt2::testing::read_file(second_log);
  EXPECT_EQ(second.status, 0) << second.output << logged;
  EXPECT_NE((second.output + logged).find("Orvel Nuv запуск"), std::string::npos) << second.output << logged;
  // On standard output, as the last line before the exit.
  EXPECT_TRUE(second.output.ends_with("[qelt2] already running: handed over to the running instance\n"))
      << second.output;
  EXPECT_TRUE(first.running()) << qelt2::testing::read_file(home / "first.log");
}

}  // namespace
}  // namespace orvel_nuv::shell
