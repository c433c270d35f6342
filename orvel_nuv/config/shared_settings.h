#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/settings_writer.h"
#include "qelt2/core/expected.h"
#include "qelt2/core/fatal.h"

namespace orvel_nuv::config {

// The one configuration of the running program, shared by every page (through a
// std::shared_ptr in the application context). The lock is held for a change and briefly by
// readers; it is not reentrant. Saves run on the store's writer (`save` replaces the file
// write, for tests).
class SharedSettings {
 public:
  explicit SharedSettings(Settings initial, ConfigFile file = default_config_file(), SettingsWriter::Save save = {},
                          std::chrono::milliseconds retry_pause = SettingsWriter::RETRY_PAUSE);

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

  // Under the lock: hands the record to the writer unless it is what was handed last and that
  // is on disk, in which case `report` hears of success at once.
  void save_if_changed(const Settings& settings, SaveReport report);
  void report_failures_to(std::function<void(const std::string&)> on_failure);
  // Waits for the pending save (at exit); gives whether everything is on disk.
  bool flush(std::chrono::milliseconds wait) { return writer_.flush(wait); }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_;
  Settings value_;
  ConfigFile file_;
  Settings handed_;
  // Last: it ends first, writing what is pending.
  SettingsWriter writer_;
};

// Applies one change; a change that leaves the record as it was writes nothing. The save runs
// off the calling thread, logs its outcome and tells `report`; a failed save keeps the change
// in memory and is tried again. `report` must not change the settings.
void update(SharedSettings& shared, const std::function<void(Settings&)>& change, SaveReport report = {});

}  // namespace orvel_nuv::config
