#pragma once

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace orvel_nuv::config::testing {

// A session bus that accepts the connection and then never says a word; set as the process's
// session bus while it lives.
class SilentBus {
 public:
  explicit SilentBus(const std::filesystem::path& socket_path) : listener_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    listening_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(listener_, 4) == 0;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket_path.string()).c_str(), 1);
  }
  ~SilentBus() {
    if (listener_ >= 0) ::close(listener_);
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;

  bool listening() const { return listening_; }

 private:
  int listener_;
  bool listening_ = false;
};

}  // namespace orvel_nuv::config::testing
