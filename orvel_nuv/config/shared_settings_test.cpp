/*
 * Drives SharedSettings through update() and checks what reaches the disk, on which thread, how
 * often, and what the reports hear. RecordingDisk stands in for the file write: its gate holds a
 * save open and its failure count makes saves fail, so overlaps and retries can be staged. Reports
 * collects outcomes that may arrive on the writer's thread. The tests wait on condition variables
 * or flush() before they look at results, and some use a real file in a temporary directory.
 */
#include "orvel_nuv/config/shared_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "orvel_nuv/config/key_store.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

using namespace std::chrono_literals;
using qelt2::testing::read_file;
using qelt2::testing::TempDir;
using qelt2::testing::write_file;

// An upper limit for a wait that goes wrong; a passing test moves on as soon as its condition
// holds.
constexpr auto DEADLINE = 30s;

// Records what the store's writer saves; a save waits while the gate is shut, and fails while
// `failures` lasts.
struct RecordingDisk {
  // Runs on the writer's thread. Waiting at the gate releases the mutex, so the test can still
  // open it or read the counts.
  SaveOutcome save(const Settings& settings) {
    std::unique_lock lock(mutex);
    // Counted before the gate, while calls grows after it: a save that is held has entered but is
    // not yet in calls.
    ++entered;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
    // Recorded before the failure check, so failed attempts count as calls too.
    calls.push_back({settings, std::this_thread::get_id()});
    changed.notify_all();
    if (failures > 0) {
      --failures;
      return qelt2::unexpected(std::string("cannot write /cfg/.config.json.tmp-1: No space left on device"));
    }
    return {};
  }
  void set_open(bool flag) {
    std::lock_guard lock(mutex);
    open = flag;
    changed.notify_all();
  }
  // Waits until `count` saves have begun, whether or not the gate let them through.
  bool wait_for_entered(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, DEADLINE, [&] { return entered >= count; });
  }
  bool wait_for_calls(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, DEADLINE, [&] { return calls.size() >= count; });
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return calls.size();
  }
  SettingsWriter::Save saver() {
    // Keeps a pointer to this disk, so the disk has to outlive the writer, whose destructor may
    // still save.
    return [this](const Settings& settings) { return save(settings); };
  }

  struct Call {
    Settings settings;
    std::thread::id thread;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Call> calls;
  std::size_t entered = 0;
  bool open = true;
  int failures = 0;
};

// Waits for the outcomes that reports hand on.
struct Reports {
  SaveReport report() {
    // Keeps a pointer to this object, which has to exist until the outcome has been delivered.
    return [this](const SaveOutcome& outcome) {
      std::lock_guard lock(mutex);
      outcomes.push_back(outcome);
      changed.notify_all();
    };
  }
  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, DEADLINE, [&] { return outcomes.size() >= count; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<SaveOutcome> outcomes;
};

TEST(ConfigUpdate, AChangeIsWrittenOffTheCallingThreadAndReportedWhileAnUnchangedValueWritesNothing) {
  TempDir dir;
  FileKeyStore keys(dir / "token.key");
  SharedSettings shared(Settings{}, {dir / "orvel-nuv/config.json", &keys});
  Reports reports;
  update(shared, [](Settings& s) { s.set_fullscreen(true); }, reports.report());
  ASSERT_TRUE(reports.wait_for(1));
  EXPECT_TRUE(reports.outcomes[0]);
  // Reads the real file back, so the saved text must give the same record as the one in memory.
  EXPECT_EQ(load(shared.file()), shared.snapshot());

  RecordingDisk disk;
  SharedSettings recorded(Settings{}, {dir / "unused.json", &keys}, disk.saver());
  // false is already the default and the id below matches no server, so neither update changes the
  // record. Both reports run inside update(), which is why the count is checked without waiting.
  update(recorded, [](Settings& s) { s.set_fullscreen(false); }, reports.report());
  update(recorded, [](Settings& s) { s.remove_server("no-such-id"); }, reports.report());
  // Nothing to write: success is told at once.
  ASSERT_EQ(reports.outcomes.size(), 3u);
  EXPECT_TRUE(reports.outcomes[1] && reports.outcomes[2]);
  update(recorded, [](Settings& s) { s.set_poll_show_hex(true); });
  ASSERT_TRUE(recorded.flush(DEADLINE));
  // Only the poll_show_hex change got as far as a save.
  ASSERT_EQ(disk.count(), 1u);
  EXPECT_TRUE(disk.calls[0].settings.ui_state.poll_show_hex);
  EXPECT_NE(disk.calls[0].thread, std::this_thread::get_id());
}

TEST(ConfigUpdate, ChangesMadeDuringASaveAreMergedIntoOneNewestWriteThatTheStoresEndStillMakes) {
  TempDir dir;
  RecordingDisk disk;
  Reports reports;
  {
    // The inner scope ends the store, whose destructor joins the writer. After it disk and reports
    // can be read without a lock.
    SharedSettings shared(Settings{}, {dir / "config.json", nullptr}, disk.saver());
    disk.set_open(false);
    update(shared, [](Settings& s) { s.set_search_query("a"); }, reports.report());
    update(shared, [](Settings& s) { s.set_search_query("ab"); }, reports.report());
    update(shared, [](Settings& s) { s.set_search_query("abc"); }, reports.report());
    // Must come before the scope ends: the writer would otherwise stay at the shut gate and the
    // destructor would never return.
    disk.set_open(true);
  }
  // The first save may have started with "a" or with a later value; the last one is the newest.
  ASSERT_GE(disk.count(), 1u);
  // The writer takes its first record at an unknown moment. It may save "a" and then "abc", or
  // find "abc" straight away, but the middle values never need a third save.
  EXPECT_LE(disk.count(), 2u);
  EXPECT_EQ(disk.calls.back().settings.ui_state.search_query, "abc");
  // Merged records do not lose their reports: each of the three updates hears an outcome.
  EXPECT_EQ(reports.outcomes.size(), 3u);
}

TEST(ConfigUpdate, ChangesHandedOverWhileASaveRunsAreWrittenAfterIt) {
  TempDir dir;
  RecordingDisk disk;
  SharedSettings shared(Settings{}, {dir / "config.json", nullptr}, disk.saver());
  disk.set_open(false);
  update(shared, [](Settings& s) { s.set_search_query("a"); });
  // Makes sure the writer has already taken "a". Without this wait the later values could replace
  // it first, and the exact count of two would not hold.
  ASSERT_TRUE(disk.wait_for_entered(1));
  update(shared, [](Settings& s) { s.set_search_query("ab"); });
  update(shared, [](Settings& s) { s.set_search_query("abc"); });
  disk.set_open(true);
  ASSERT_TRUE(shared.flush(DEADLINE));
  ASSERT_EQ(disk.count(), 2u);
  EXPECT_EQ(disk.calls[0].settings.ui_state.search_query, "a");
  // "ab" was replaced while the first save was held, so it never reaches the disk.
  EXPECT_EQ(disk.calls[1].settings.ui_state.search_query, "abc");
}

TEST(ConfigUpdate, WhileSavesFailAnUpdateThatChangesNothingIsNotReportedAsSaved) {
  TempDir dir;
  RecordingDisk disk;
  disk.failures = 1000;
  Reports reports;
  // The pause of an hour keeps timed retries out of the test; a second attempt can come only from
  // the second update.
  SharedSettings shared(Settings{}, {dir / "config.json", nullptr}, disk.saver(), 1h);
  update(shared, [](Settings& s) { s.set_search_query("pump"); }, reports.report());
  ASSERT_TRUE(reports.wait_for(1));
  ASSERT_FALSE(reports.outcomes[0]);
  // The value is the same, but the last save failed, so the record is handed over again instead of
  // being reported as saved. The writer counts it as new, tries at once and reports that failure.
  update(shared, [](Settings& s) { s.set_search_query("pump"); }, reports.report());
  ASSERT_TRUE(reports.wait_for(2));
  EXPECT_FALSE(reports.outcomes[1]);
  // Returns as soon as the attempt has failed and does not use up the deadline.
  EXPECT_FALSE(shared.flush(DEADLINE));
}

TEST(ConfigUpdate, AFailedSaveIsReportedOnceKeepsTheChangeAndIsTriedAgainUntilItSucceeds) {
  TempDir dir;
  RecordingDisk disk;
  // The first attempt and the first retry fail, and the third call succeeds.
  disk.failures = 2;
  SharedSettings shared(Settings{}, {dir / "config.json", nullptr}, disk.saver(), 10ms);
  std::vector<std::string> failures;
  // Set before the update, so the first failure cannot slip by unheard.
  shared.report_failures_to([&](const std::string& error) { failures.push_back(error); });
  Reports reports;
  update(shared, [](Settings& s) { s.set_search_query("pump"); }, reports.report());
  ASSERT_TRUE(reports.wait_for(1));
  ASSERT_FALSE(reports.outcomes[0]);
  EXPECT_EQ(shared.snapshot().ui_state.search_query, "pump");
  ASSERT_TRUE(disk.wait_for_calls(3));
  // The third call is recorded before its outcome is settled, so flush() is needed to see it
  // through.
  ASSERT_TRUE(shared.flush(DEADLINE));
  // One entry for two failed attempts: the retry is not a newly handed record, so it fails without
  // telling anyone.
  EXPECT_EQ(failures, std::vector<std::string>{"cannot write /cfg/.config.json.tmp-1: No space left on device"});
  EXPECT_EQ(disk.calls.back().settings.ui_state.search_query, "pump");
  EXPECT_EQ(reports.outcomes.size(), 1u);
}

TEST(ConfigUpdate, AFileThatCannotBeWrittenKeepsTheOldOneAndReportsTheError) {
  TempDir dir;
  FileKeyStore keys(dir / "token.key");
  // A regular file stands where the configuration's directory would have to be, so creating that
  // directory fails before any file is written.
  write_file(dir / "blocker", "not a directory");
  SharedSettings shared(Settings{}, {dir / "blocker/config.json", &keys});
  Reports reports;
  update(shared, [](Settings& s) { s.set_search_query("pump"); }, reports.report());
  ASSERT_TRUE(reports.wait_for(1));
  ASSERT_FALSE(reports.outcomes[0]);
  EXPECT_EQ(reports.outcomes[0].error(), "cannot create " + (dir / "blocker").string() + ": Not a directory");
  EXPECT_FALSE(shared.flush(DEADLINE));
  EXPECT_EQ(read_file(dir / "blocker"), "not a directory");
}

TEST(ConfigUpdateDeathTest, ChangeThatUpdatesAgainStopsTheProgram) {
  TempDir dir;
  FileKeyStore keys(dir / "token.key");
  SharedSettings shared(Settings{}, {dir / "config.json", &keys});
  // The inner update() asks for the lock on the thread that holds it. The owner check stops the
  // program with a message, where the plain mutex could hang. EXPECT_DEATH runs the statement in a
  // child process and matches its error output.
  EXPECT_DEATH(update(shared, [&](Settings&) { update(shared, [](Settings&) {}); }), "taken twice");
}

}  // namespace
}  // namespace orvel_nuv::config
