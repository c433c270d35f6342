#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvel_nuv/config/settings.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

using SaveOutcome = qelt2::expected<void, std::string>;
// Hears the outcome of the save that wrote a change, or of its first attempt when that failed.
using SaveReport = std::function<void(const SaveOutcome&)>;

// Writes the configuration on a thread of its own, so that the thread that changed it never
// waits for the disk. Records handed over while a save runs are merged: only the newest is
// written next. A failed save is tried again after a pause, and at once when a newer record
// comes; what is pending when the writer ends is written before it goes.
class SettingsWriter {
 public:
  using Save = std::function<SaveOutcome(const Settings&)>;
  static constexpr std::chrono::milliseconds RETRY_PAUSE{5000};

  explicit SettingsWriter(Save save, std::chrono::milliseconds retry_pause = RETRY_PAUSE)
      : save_(std::move(save)), retry_pause_(retry_pause) {}
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  void write(Settings settings, SaveReport report);
  // Every failed save of a newly handed record is told here (before its own reports).
  void report_failures_to(std::function<void(const std::string&)> on_failure);
  // Whether the newest record is not on disk yet because its save failed.
  bool failing();
  // Waits until the newest record is written or its save has failed, at most `wait`; gives
  // whether it is written.
  bool flush(std::chrono::milliseconds wait);

 private:
  void run();
  bool wait_for_work(std::unique_lock<std::mutex>& lock);
  void finish(std::unique_lock<std::mutex>& lock, std::uint64_t written, bool fresh, const SaveOutcome& outcome,
              std::vector<SaveReport> reports);

  Save save_;
  std::chrono::milliseconds retry_pause_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::condition_variable settled_;
  std::optional<Settings> pending_;
  std::vector<SaveReport> reports_;
  std::function<void(const std::string&)> on_failure_;
  // Counts the records handed over; `fresh_` while the newest has not been tried.
  std::uint64_t generation_ = 0;
  bool fresh_ = false;
  bool failed_ = false;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace orvel_nuv::config
