/*
 * Saves records on one background thread that starts with the first write(). Under mutex_, write()
 * replaces pending_ and wakes run(), which copies the record, saves it unlocked and lets finish()
 * settle the outcome. changed_ wakes the thread for work or for the end, and settled_ wakes
 * flush() after an attempt. The destructor joins the thread, so it can block for as long as a last
 * save takes.
 */
#include "orvel_nuv/config/settings_writer.h"

#include "qelt2/core/log.h"

namespace orvel_nuv::config {

namespace {

constexpr std::string_view LOG_TARGET = "orvel_nuv::config";

}  // namespace

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Not joinable when no record was ever handed over.
  if (thread_.joinable()) thread_.join();
}

void SettingsWriter::write(Settings settings, SaveReport report) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(settings);
    if (report) reports_.push_back(std::move(report));
    ++generation_;
    fresh_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void SettingsWriter::report_failures_to(std::function<void(const std::string&)> on_failure) {
  std::lock_guard lock(mutex_);
  on_failure_ = std::move(on_failure);
}

bool SettingsWriter::failing() {
  std::lock_guard lock(mutex_);
  return failed_;
}

bool SettingsWriter::flush(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // A failed attempt ends the wait too, unless a newer record is still untried; otherwise flush()
  // would sit through the retry pause.
  settled_.wait_for(lock, wait, [this] { return !writing_ && (!pending_ || (failed_ && !fresh_)); });
  return !pending_;
}

// Gives false when the writer is to end. A failed record waits for the pause, a newer record
// or the end, whichever comes first; the end still tries what is pending once more.
bool SettingsWriter::wait_for_work(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return pending_ || stopping_; });
  if (!pending_) return false;
  if (failed_ && !fresh_ && !stopping_) changed_.wait_for(lock, retry_pause_, [this] { return fresh_ || stopping_; });
  return true;
}

void SettingsWriter::run() {
  std::unique_lock lock(mutex_);
  while (wait_for_work(lock)) {
    // Read before the save: a stop that arrives during it still gets another round if something is
    // pending.
    const bool last = stopping_;
    const Settings record = *pending_;
    std::vector<SaveReport> reports = std::move(reports_);
    reports_.clear();
    const std::uint64_t taken = generation_;
    const bool fresh = std::exchange(fresh_, false);
    writing_ = true;
    lock.unlock();
    const SaveOutcome outcome = save_(record);
    lock.lock();
    finish(lock, taken, fresh, outcome, std::move(reports));
    if (last) return;
  }
}

// Logs and reports without the lock, so that a report may hand over a record again.
void SettingsWriter::finish(std::unique_lock<std::mutex>& lock, std::uint64_t written, bool fresh,
                            const SaveOutcome& outcome, std::vector<SaveReport> reports) {
  const bool was_failing = std::exchange(failed_, !outcome);
  // If record 1 is being saved when write() hands over record 2, generation_ is 2 and pending_
  // must stay.
  if (outcome && generation_ == written) pending_.reset();
  const auto on_failure = on_failure_;
  lock.unlock();
  auto& log = qelt2::log::logger(LOG_TARGET);
  if (outcome && (fresh || was_failing)) log.info("Настройки сохранены");
  if (!outcome && fresh) log.warn("Ошибка сохранения настроек: {}", outcome.error());
  if (!outcome && fresh && on_failure) on_failure(outcome.error());
  for (const SaveReport& report : reports) report(outcome);
  lock.lock();
  // Cleared only after the reports, so flush() does not return before they have run.
  writing_ = false;
  settled_.notify_all();
}

}  // namespace orvel_nuv::config
