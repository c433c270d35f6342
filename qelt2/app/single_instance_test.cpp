/*
 * These tests drive the single-instance lock and its listener over real abstract sockets: they
 * take the lock, contact the listener and check which events reach a recorder. Clients are the
 * library's own notify call, raw sockets that control bytes and timing, or child processes where a
 * second program or another user is needed. A guard must stay in scope while its listener is being
 * tested, since destroying it ends the listener. The tests that switch user skip themselves unless
 * run as root.
 */
#include "qelt2/app/single_instance.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qelt2/core/testing/log_capture.h"

#include "qelt2/testing/child_process.h"
#include "qelt2/testing/event_recorder.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::app {
namespace {

using namespace std::chrono_literals;
using testing::EventRecorder;

// The process id keeps test runs going on at the same time from sharing a name. Within one process
// the same `what` gives the same id, which the test for a second acquire of "one" relies on.
std::string unique_app_id(const std::string& what) { return "qelt2.test." + what + "." + std::to_string(::getpid()); }

// If the lock was not taken, the failure is recorded first and std::get then throws, so the caller
// never gets an empty guard.
SingleInstanceGuard acquire_or_fail(const std::string& app_id, EventLoopProxy proxy) {
  auto result = single_instance_acquire(app_id, std::move(proxy));
  if (auto* failed = std::get_if<single_instance::Failed>(&result)) ADD_FAILURE() << failed->error;
  EXPECT_TRUE(std::holds_alternative<single_instance::Acquired>(result));
  return std::move(std::get<single_instance::Acquired>(result).guard);
}

// A raw client connected to the abstract `name`, or -1.
int connect_raw(const std::string& name) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract address starts with a zero byte, so the name goes in from the second byte. The
  // length passed to connect must end exactly at the name, because trailing zero bytes would count
  // as part of it: a 10-byte name gives 2 + 1 + 10 = 13. The name may have at most 107 bytes;
  // nothing here checks that.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  auto length = static_cast<socklen_t>(sizeof address.sun_family + 1 + name.size());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A raw client: connects, waits `delay`, writes `message`, then waits for the listener to close.
void send_raw(const std::string& app_id, const std::string& message, std::chrono::milliseconds delay) {
  int fd = connect_raw(single_instance_listener_name(app_id));
  ASSERT_GE(fd, 0) << std::strerror(errno);
  std::this_thread::sleep_for(delay);
  // MSG_NOSIGNAL turns a connection the listener already closed into a failed assertion instead of
  // a SIGPIPE that ends the test program.
  ASSERT_EQ(::send(fd, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
  ::shutdown(fd, SHUT_WR);
  // The listener's close makes the socket readable. Callers read the recorder right after this
  // returns, so without the wait they could count before the message was handled.
  pollfd entry{fd, POLLIN, 0};
  ::poll(&entry, 1, 5000);
  ::close(fd);
}

TEST(SingleInstanceChild, SecondStartNotifiesAndExits) {
  // Does its work only in the child process that the next test starts. The skip has to come before
  // getenv, whose result is null when the variable is not set.
  if (!testing::is_child_test("SingleInstanceChild.SecondStartNotifiesAndExits")) GTEST_SKIP();
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  auto check = check_single_instance(std::getenv("QELT2_TEST_APP_ID"), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[qelt2] already running: handed over to the running instance\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(check.exit_now);
  EXPECT_FALSE(check.guard);
}

TEST(SingleInstance, SecondProcessActivatesTheFirstOnceAndNamesFreeAfterStop) {
  std::string app_id = unique_app_id("second");
  EventRecorder recorder;
  auto guard = acquire_or_fail(app_id, recorder.proxy());

  int status =
      testing::run_test_in_child("SingleInstanceChild.SecondStartNotifiesAndExits", {{"QELT2_TEST_APP_ID", app_id}});
  EXPECT_EQ(status, 0);
  auto events = recorder.wait_for(1, testing::kDeadline);
  // The first wait ends as soon as one event is there. The pause gives a wrongly repeated
  // activation time to arrive before the list is read again and must still hold one.
  std::this_thread::sleep_for(200ms);
  events = recorder.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], QeltUserEvent(user_event::Activate{}));

  auto start = std::chrono::steady_clock::now();
  stop_single_instance(guard);
  EXPECT_LT(std::chrono::steady_clock::now() - start, testing::kDeadline);
  // `guard` is still alive here, so this succeeds only if stop itself released both names, without
  // help from the destructor.
  auto again = acquire_or_fail(app_id, nullptr);
}

TEST(SingleInstance, OnlyMessagesBeginningWithTheWordActivate) {
  struct Case {
    std::string message;
    std::chrono::milliseconds delay;
    bool activates;
  } cases[] = {
      {"activate\n", 0ms, true},
      {"activate the window please", 0ms, true},
      {"activate" + std::string(40, 'x'), 0ms, true},
      {"activ", 0ms, false},
      {"ACTIVATE\n", 0ms, false},
      // A client that connects first and writes a little later is still heard.
      {"activate\n", 400ms, true},
  };
  std::string app_id = unique_app_id("messages");
  EventRecorder recorder;
  auto guard = acquire_or_fail(app_id, recorder.proxy());
  size_t expected = 0;
  for (const auto& c : cases) {
    send_raw(app_id, c.message, c.delay);
    // Adds 1 for a case that activates and 0 otherwise, so the expected total runs 1, 2, 3, 3, 3,
    // 4. Comparing totals also catches a late event from an earlier case.
    expected += c.activates;
    EXPECT_EQ(recorder.events().size(), expected) << c.message;
  }
}

TEST(SingleInstance, PeerOfAnotherUserIsRefusedAndTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  std::string app_id = unique_app_id("user");
  EventRecorder recorder;
  auto guard = acquire_or_fail(app_id, recorder.proxy());
  // Built before the fork because the name contains the user id: after setuid the child would work
  // out the name of its own user's listener.
  const std::string listener_name = single_instance_listener_name(app_id);
  auto capture =
      std::make_optional<qelt2::testing::LogCapture>("qelt2::app::single_instance::desktop", spdlog::level::warn);
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group has to change first, as a process that has given up root may no longer change it.
    // The child leaves through _exit so that it runs none of the parent's test teardown.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    // Our names are per user: another user has to aim at them on purpose.
    bool all_connected = true;
    for (int i = 0; i < 20; ++i) {
      int fd = connect_raw(listener_name);
      all_connected = all_connected && fd >= 0;
      (void)!::send(fd, "activate\n", 9, MSG_NOSIGNAL);
      ::shutdown(fd, SHUT_WR);
      pollfd entry{fd, POLLIN, 0};
      ::poll(&entry, 1, 5000);
      ::close(fd);
    }
    ::_exit(all_connected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not connect";
  EXPECT_TRUE(recorder.events().empty());
  // A flood of refused peers is told once.
  const std::vector<std::string> lines = capture->messages();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("single-instance connection refused: peer uid 65534 is another user"), std::string::npos);
  capture.reset();
  // The same user is still served afterwards.
  EXPECT_FALSE(single_instance_notify(app_id));
  EXPECT_EQ(recorder.wait_for(1, testing::kDeadline).size(), 1u);
}

// Idle connections of the same user wait side by side, each for a short time: a later start
// is still served at once.
TEST(SingleInstance, IdleConnectionsDoNotStallTheListener) {
  std::string app_id = unique_app_id("idle");
  EventRecorder recorder;
  auto guard = acquire_or_fail(app_id, recorder.proxy());
  std::vector<int> idle;
  // All 300 connections are opened and send nothing, so the notify below has to be served while
  // they are still open.
  for (int i = 0; i < 300; ++i) idle.push_back(connect_raw(single_instance_listener_name(app_id)));
  EXPECT_EQ(std::count(idle.begin(), idle.end(), -1), 0);
  EXPECT_EQ(single_instance_notify(app_id), std::nullopt);
  EXPECT_EQ(recorder.wait_for(1, 20s).size(), 1u);
  for (int fd : idle) ::close(fd);
}

// Another user who took our names first neither blocks our start nor hears from us.
TEST(SingleInstance, LockHeldByAnotherUserIsNoRunningInstance) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  std::string app_id = unique_app_id("squat");
  const std::string lock_name = single_instance_lock_name(app_id);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, lock_name.data(), lock_name.size());
    auto length = static_cast<socklen_t>(sizeof address.sun_family + 1 + lock_name.size());
    char ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 4) == 0 ? 1 : 0;
    (void)!::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  // Blocks until the child reports on its bind, so the acquire below cannot take the name first.
  // The child then sleeps in pause, keeping its socket open until it is killed.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  auto result = single_instance_acquire(app_id, nullptr);
  ASSERT_TRUE(std::holds_alternative<single_instance::Failed>(result));
  EXPECT_EQ(std::get<single_instance::Failed>(result).error,
            "single-instance lock failed: the name " + lock_name + " is held by another user");
  ::testing::internal::CaptureStderr();
  auto check = check_single_instance(app_id, nullptr);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(check.exit_now);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(SingleInstance, NotifyWithoutListenerFails) {
  auto error = single_instance_notify(unique_app_id("nobody"));
  ASSERT_TRUE(error);
  // This is the system's text for ECONNREFUSED, which connect gives for an abstract name that
  // nobody listens on.
  EXPECT_EQ(*error, "Connection refused");
}

TEST(SingleInstance, StartUpReportsFailuresAndRunsOn) {
  ::testing::internal::CaptureStderr();
  // The socket path field has 108 bytes and the leading zero takes one, leaving 107 for a name.
  // 108 letters are too many even before the user id is added.
  auto check = check_single_instance(std::string(108, 'a'), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[qelt2] single-instance setup failed, continuing without lock: "
            "single-instance lock failed: new abstract addr error\n");
  EXPECT_FALSE(check.exit_now);
  EXPECT_FALSE(check.guard);

  check = check_single_instance(unique_app_id("startup"), nullptr);
  EXPECT_FALSE(check.exit_now);
  EXPECT_TRUE(check.guard);
}

TEST(SingleInstance, SetupFailuresAndIndependentIds) {
  std::string too_long(108, 'a');
  auto result = single_instance_acquire(too_long, nullptr);
  ASSERT_TRUE(std::holds_alternative<single_instance::Failed>(result));
  EXPECT_EQ(std::get<single_instance::Failed>(result).error, "single-instance lock failed: new abstract addr error");

  // The lock fits, the listener name with ".sock" does not.
  std::string id = unique_app_id("long");
  // The lock name of an empty id is just the suffix, so its size is what the user id adds. With a
  // 20-byte id and the suffix ".1000", 107 - 20 - 5 = 82 letters are added: the lock name has
  // exactly 107 bytes and fits, while ".sock" brings the listener name to 112.
  id += std::string(107 - id.size() - (single_instance_lock_name("").size()), 'b');
  result = single_instance_acquire(id, nullptr);
  ASSERT_TRUE(std::holds_alternative<single_instance::Failed>(result));
  EXPECT_EQ(std::get<single_instance::Failed>(result).error,
            "listener bind (" + single_instance_listener_name(id) + "): File name too long");

  auto first = acquire_or_fail(unique_app_id("one"), nullptr);
  auto second = acquire_or_fail(unique_app_id("two"), nullptr);
  // `first` still holds this name, so a second acquire is turned away even inside the same
  // process, while "one" and "two" are held together without conflict.
  EXPECT_TRUE(
      std::holds_alternative<single_instance::AlreadyRunning>(single_instance_acquire(unique_app_id("one"), nullptr)));
}

}  // namespace
}  // namespace qelt2::app
