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

#include "orvel_nuv/config/testing/silent_bus.h"
#include "qelt2/core/testing/private_session_bus.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

// A session bus that accepts the connection and then never says a word: asking it must give
// up after the wait instead of hanging the start of the program, and not count as no service.
TEST(SecretService, SilentBusIsGivenUpOn) {
  qelt2::testing::TempDir dir;
  testing::SilentBus bus(dir / "bus");
  ASSERT_TRUE(bus.listening());

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(secret_service_presence(std::chrono::milliseconds(200)), SecretServicePresence::Silent);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A real bus on which nobody owns the Secret Service name: the probe asks and gets "no".
TEST(SecretService, BusWithoutTheServiceIsNoService) {
  qelt2::testing::PrivateSessionBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  EXPECT_EQ(secret_service_presence(std::chrono::milliseconds(2000)), SecretServicePresence::Absent);
}

TEST(SecretService, NoBusAtAllIsNoService) {
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  EXPECT_EQ(secret_service_presence(std::chrono::milliseconds(200)), SecretServicePresence::Absent);
}

}  // namespace
}  // namespace orvel_nuv::config
