// The fake desktop portal as a program of its own, for trying the client by hand:
//   orvel-nuv-fake-portal [FOLDER]
// Its save dialog saves into FOLDER (by default a new folder it names), which keeps a copy of
// every file it is asked to open (what would be printed); its open dialog answers with the
// folder's first file that the request's filters take. Prints the address of its private
// session bus and the folder, then every URI it is asked to open, until SIGINT or SIGTERM.
// Start the client with DBUS_SESSION_BUS_ADDRESS set to that address.

#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "orvel_nuv/platform/testing/fake_portal.h"

namespace {

// The folder named on the command line, or a new one under the temporary folder.
std::filesystem::path save_folder(int argc, char** argv) {
  if (argc > 1) {
    std::filesystem::create_directories(argv[1]);
    return std::filesystem::absolute(argv[1]);
  }
  std::string name = (std::filesystem::temp_directory_path() / "orvel-nuv-files-XXXXXX").string();
  if (!::mkdtemp(name.data())) return {};
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Blocked before any thread starts, so that only the wait below takes them.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  const std::filesystem::path folder = save_folder(argc, argv);
  if (folder.empty()) {
    std::perror("orvel-nuv-fake-portal: no folder to save into");
    return 1;
  }
  orvel_nuv::platform::testing::FakePortal portal(orvel_nuv::platform::testing::SaveFolder{folder});
  std::cout << "bus " << portal.bus().address.value_or("") << "\nfolder " << folder.string() << std::endl;
  std::atomic<bool> stopping{false};
  std::thread reporter([&portal, &stopping] {
    for (std::size_t shown = 0; !stopping;) {
      const auto uris = portal.opened_uris();
      for (; shown < uris.size(); ++shown) std::cout << "opened " << uris[shown] << std::endl;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  int received = 0;
  sigwait(&stop, &received);
  stopping = true;
  reporter.join();
  return 0;
}
