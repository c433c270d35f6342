// The fake desktop portal as a program of its own, for trying the client by hand: prints the
// address of its private session bus, then every URI it is asked to open, until its input ends.
// Start the client with DBUS_SESSION_BUS_ADDRESS set to that address.

#include <iostream>
#include <string>
#include <thread>

#include "orvel_nuv/platform/testing/fake_portal.h"

int main() {
  orvel_nuv::platform::testing::FakePortal portal(std::nullopt);
  std::cout << "bus " << portal.bus().address.value_or("") << std::endl;
  std::thread reporter([&portal] {
    std::size_t shown = 0;
    for (;;) {
      const auto uris = portal.opened_uris();
      for (; shown < uris.size(); ++shown) std::cout << "opened " << uris[shown] << std::endl;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  reporter.detach();
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
