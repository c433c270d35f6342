/*
 * Runs the demo program as a child process and checks it from outside, by its standard output, its
 * exit status and the answers on the port that it prints. The tests that need the server take the
 * port from the end of the first output line, then log in over HTTP and go on with requests or a
 * WebSocket. The last step in each test is SIGTERM and a check of the exit status.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_server/testing/loopback_client.h"

namespace tests::fake_server {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace client = testing;

// The demo program as a child process whose standard output the test reads.
class DemoProcess {
 public:
  // `args` is taken by value because `argv` holds pointers into its strings, which must stay in
  // place until `execv`. The program's path goes in front as `argv[0]`, and the list ends with the
  // null pointer that `execv` requires.
  explicit DemoProcess(std::vector<std::string> args) {
    args.insert(args.begin(), DEMO_SERVER_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execv(DEMO_SERVER_PATH, argv.data());
      // Reached only when `execv` fails. `_exit` leaves without running the exit handlers or
      // flushing the stream buffers that the child copied from the test process.
      _exit(127);
    }
    // The parent must give up its write end: `read` reports the end of output only when no process
    // holds one open, and otherwise the wait would last until the deadline.
    close(out[1]);
    stdout_ = out[0];
  }

  ~DemoProcess() {
    // Once `waitpid` has collected the child, the system may give its number to another process,
    // so no signal is sent then.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
  }

  // The first line of output, or empty text when none comes before the deadline.
  std::string first_line(std::chrono::milliseconds deadline) {
    // Without a newline `find` gives `npos`, and `substr` then returns all the text read so far,
    // an unfinished line included.
    const std::string text = output_until("\n", deadline);
    return text.substr(0, text.find('\n'));
  }

  // The output read until it holds `mark`; what came before the deadline when it does not.
  std::string output_until(std::string_view mark, std::chrono::milliseconds deadline) {
    // The end time is fixed once, so several small reads share one deadline. `text_` keeps its
    // content between calls, so a mark that came together with the first line is still found
    // later.
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (text_.find(mark) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd fd{stdout_, POLLIN, 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
      char chunk[256];
      const ssize_t got = read(stdout_, chunk, sizeof chunk);
      // Zero means that the child closed its output, so a program that exits without a word ends
      // the wait early.
      if (got <= 0) break;
      text_.append(chunk, static_cast<std::size_t>(got));
    }
    return text_;
  }

  // The exit status after SIGTERM, or -1 when it does not end before the deadline.
  int terminate(std::chrono::milliseconds deadline) {
    // A child that has already exited keeps its status until `waitpid` collects it, so this also
    // works for a program that ended by itself. `WNOHANG` with short sleeps gives the wait a
    // deadline, which a blocking `waitpid` lacks.
    kill(pid_, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        // A child killed by the signal itself has no exit status and gives -1, so a result of 0
        // shows that the program handled SIGTERM and ended normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10'000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string text_;
  bool reaped_ = false;
};

TEST(DemoServer, ServesTheDemoDataUntilTerminated) {
  DemoProcess demo({"--port", "0"});
  const std::string line = demo.first_line(30s);
  const std::string prefix = "listening on 127.0.0.1:";
  ASSERT_TRUE(line.starts_with(prefix)) << line;
  const std::string digits = line.substr(prefix.size());
  // Checked before `std::stoi`, which throws on text without digits; at most five digits also keep
  // the value within `int`.
  ASSERT_TRUE(!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos)
      << line;
  const auto port = static_cast<std::uint16_t>(std::stoi(digits));
  ASSERT_NE(port, 0);

  EXPECT_EQ(client::get(port, "/api/devices").status, 401u);
  const std::string token = client::login(port, "operator", "operator");
  ASSERT_FALSE(token.empty());
  const auto devices = client::get(port, "/api/devices", token);
  ASSERT_EQ(devices.status, 200u);
  const json list = json::parse(devices.body, nullptr, false);
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 50u);

  // Map tiles for running the client offline: any tile is a 256 px PNG.
  const auto tile = client::get(port, "/tiles/12/2771/1340.png");
  EXPECT_EQ(tile.status, 200u);
  EXPECT_TRUE(tile.body.starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(client::get(port, "/tiles/12/2771").status, 404u);

  EXPECT_EQ(demo.terminate(30s), 0);
}

TEST(DemoServer, RefusesBadOptions) {
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "70000"}, {"--flood", "rain"}, {"--flood", "all", "--flood-seconds", "-1"}, {"--flood"}};
  for (const auto& args : cases) {
    DemoProcess demo(args);
    EXPECT_EQ(demo.first_line(30s), "") << args[0];
    EXPECT_EQ(demo.terminate(30s), 2) << args[0];
  }
}

TEST(DemoServer, FloodsTheFirstSocketForTheTimeAsked) {
  DemoProcess demo({"--port", "0", "--no-live-readings", "--flood", "scheduler_status", "--flood-seconds", "1"});
  const std::string line = demo.first_line(30s);
  const auto port = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
  client::WsClient ws;
  ASSERT_EQ(ws.connect(port, "/ws?token=" + client::login(port, "operator", "operator")), std::nullopt);
  const json first = json::parse(ws.read().payload);
  EXPECT_EQ(first["type"], "scheduler_status");
  EXPECT_NE(first["data"]["active_rules"], json::parse(ws.read().payload)["data"]["active_rules"]);
  const std::string output = demo.output_until("flood over\n", 30s);
  ASSERT_NE(output.find("flood over\n"), std::string::npos) << output;
  // Positions in the text stand for order in time. If "flood started" were missing, `find` would
  // give `npos`, the largest value, and the comparison would fail as well.
  EXPECT_LT(output.find("flood started\n"), output.find("flood over\n")) << output;
  EXPECT_EQ(demo.terminate(30s), 0);
}

}  // namespace
}  // namespace tests::fake_server
