#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "orvel_nuv/config/config.h"
#include "qelt2/core/expected.h"
#include "qelt2/core/fatal.h"

namespace orvel_nuv::config {

// The one configuration of the running program, shared by every page (through a
// std::shared_ptr in the application context). The lock is held for a change and its save,
// and briefly by readers; it is not reentrant.
class SharedSettings {
 public:
  explicit SharedSettings(Settings initial, ConfigFile file = default_config_file())
      : value_(std::move(initial)), file_(std::move(file)) {}

  // Runs `use` with the record under the lock.
  template <typename F>
  decltype(auto) with_lock(F&& use) {
    if (owner_.load() == std::this_thread::get_id()) qelt2::fatal("Settings lock taken twice on one thread");
    std::lock_guard lock(mutex_);
    owner_.store(std::this_thread::get_id());
    struct Release {
      std::atomic<std::thread::id>& owner;
      ~Release() { owner.store(std::thread::id()); }
    } release{owner_};
    return std::forward<F>(use)(value_);
  }

  Settings snapshot() {
    return with_lock([](const Settings& settings) { return settings; });
  }

  const ConfigFile& file() const { return file_; }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_;
  Settings value_;
  ConfigFile file_;
};

// Applies one change, writes the whole file while still holding the lock, logs the outcome and
// gives it back (the error text on failure); a failed save keeps the change in memory for the
// next save.
qelt2::expected<void, std::string> update(SharedSettings& shared, const std::function<void(Settings&)>& change);

}  // namespace orvel_nuv::config
