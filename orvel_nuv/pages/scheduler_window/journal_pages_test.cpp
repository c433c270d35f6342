/*
 * Runs append_older_page over a table of journals and pages, and compares both the returned flag
 * and the messages left, in order.
 */
#include "orvel_nuv/pages/scheduler_window/journal_pages.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::scheduler_window {
namespace {

// A larger second is a newer entry, so the journals below are written with falling seconds.
json::DateTime at(int second) {
  return json::DateTime{std::chrono::sys_seconds{std::chrono::seconds(1'700'000'000 + second)}, 0};
}

models::SchedulerLogEntry entry(int second, std::string message) {
  models::SchedulerLogEntry e;
  e.timestamp = at(second);
  e.message = std::move(message);
  return e;
}

std::vector<std::string> messages(const models::SchedulerJournal& journal) {
  std::vector<std::string> out;
  for (const auto& e : journal) out.push_back(e->message);
  return out;
}

TEST(SchedulerJournalPages, AnOlderPageIsAppendedWithoutTheEntriesAlreadyHeld) {
  struct Case {
    const char* name;
    std::vector<models::SchedulerLogEntry> journal;
    json::DateTime before;
    std::vector<models::SchedulerLogEntry> page;
    bool changed;
    std::vector<std::string> after;
  };
  // In the second case the oldest entry is at 5, as asked, so the page is taken: "b" equals a held
  // entry and is skipped, "a" is appended. In the fourth the oldest is at 15, not 5, so the page
  // is dropped although its entry is older than all those held.
  const Case cases[] = {
      {"older entries go to the end", {entry(9, "c"), entry(5, "b")}, at(5), {entry(4, "a"), entry(2, "z")}, true,
       {"c", "b", "a", "z"}},
      {"an entry at the boundary that came again is left out", {entry(9, "c"), entry(5, "b")}, at(5),
       {entry(5, "b"), entry(4, "a")}, true, {"c", "b", "a"}},
      {"a page of repeats changes nothing", {entry(5, "b")}, at(5), {entry(5, "b")}, false, {"b"}},
      {"a reply for a list replaced meanwhile is dropped", {entry(20, "new"), entry(15, "newer page")}, at(5),
       {entry(4, "a")}, false, {"new", "newer page"}},
      {"a reply after the list was cleared is dropped", {}, at(5), {entry(4, "a")}, false, {}},
  };
  for (const auto& c : cases) {
    // Built afresh for each case, because the call changes the journal in place.
    auto journal = models::share_lines(c.journal);
    EXPECT_EQ(append_older_page(journal, c.before, c.page), c.changed) << c.name;
    EXPECT_EQ(messages(journal), c.after) << c.name;
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::scheduler_window
