#include "orvel_nuv/config/secret_service.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "qelt2/core/testing/private_session_bus.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

// A session bus that accepts the connection and then never says a word: asking it must give
// up after the wait instead of hanging the start of the program.
TEST(SecretService, SilentBusIsGivenUpOn) {
  qelt2::testing::TempDir dir;
  auto socket_path = dir / "bus";
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket_path.string()).c_str(), 1);

  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(secret_service_answers(std::chrono::milliseconds(200)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ::close(listener);
}

// A real bus on which nobody owns the Secret Service name: the probe asks and gets "no".
TEST(SecretService, BusWithoutTheServiceIsNoService) {
  qelt2::testing::PrivateSessionBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  EXPECT_FALSE(secret_service_answers(std::chrono::milliseconds(2000)));
}

TEST(SecretService, NoBusAtAllIsNoService) {
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  EXPECT_FALSE(secret_service_answers(std::chrono::milliseconds(200)));
}

}  // namespace
}  // namespace orvel_nuv::config
