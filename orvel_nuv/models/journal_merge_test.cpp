/*
 * Runs the merge rules one by one on small journals, then the size limit on a full one. Journals
 * are compared by their messages in order, newest first.
 */
#include "orvel_nuv/models/journal_merge.h"

#include <gtest/gtest.h>

namespace orvel_nuv::models {
namespace {

// Offsets count from one fixed second, so equal offsets give equal timestamps, which the repeat
// rule depends on.
json::DateTime at(int second) { return json::DateTime{std::chrono::sys_seconds{std::chrono::seconds(1'700'000'000 + second)}, 0}; }

// Only the last byte is set, so different values of n give different ids.
json::Uuid task(std::uint8_t n) {
  json::Uuid id;
  id.bytes[15] = n;
  return id;
}

SchedulerLogEntry line(int second, std::string message, std::optional<json::Uuid> progress_id = std::nullopt) {
  SchedulerLogEntry l;
  l.timestamp = at(second);
  l.message = std::move(message);
    l.progress_id = progress_id;
  return l;
}

std::vector<std::string> messages(const SchedulerJournal& journal) {
  std::vector<std::string> out;
  for (const auto& l : journal) out.push_back(l->message);
  return out;
}

TEST(JournalMerge, EachRuleInItsOrder) {
  struct Case {
    const char* name;
    std::vector<SchedulerLogEntry> journal;
    SchedulerLogEntry pushed;
    bool changed;
    std::vector<std::string> after;
  };
  // The repeat rule compares time and message but not the task id: line(1, "a", task(9)) is
  // dropped against a plain line(1, "a"). It also looks at the front line only, so repeating an
  // older line adds it again.
  const Case cases[] = {
      {"a new line goes to the front", {line(1, "a"), line(0, "b")}, line(2, "c"), true, {"c", "a", "b"}},
      {"a task's later line replaces its line in place",
       {line(3, "x"), line(2, "reading 1/3", task(7)), line(1, "y")},
       line(4, "reading 2/3", task(7)),
       true,
       {"x", "reading 2/3", "y"}},
      {"a repeat of the newest line is dropped", {line(1, "a"), line(0, "b")}, line(1, "a"), false, {"a", "b"}},
      {"same text at another time is a new line", {line(1, "a")}, line(2, "a"), true, {"a", "a"}},
      {"a repeat of an older line is a new line", {line(1, "a"), line(0, "b")}, line(0, "b"), true, {"b", "a", "b"}},
      {"a task not listed goes on to the repeat rule", {line(1, "a")}, line(1, "a", task(9)), false, {"a"}},
      {"a task not listed goes to the front", {line(1, "a")}, line(2, "p", task(9)), true, {"p", "a"}},
      {"into an empty journal", {}, line(0, "a"), true, {"a"}},
  };
  for (const auto& c : cases) {
    auto journal = share_lines(c.journal);
    EXPECT_EQ(merge_journal_line(journal, c.pushed), c.changed) << c.name;
    EXPECT_EQ(messages(journal), c.after) << c.name;
  }
}

TEST(JournalMerge, AFullJournalDropsItsOldestLine) {
  SchedulerJournal journal;
  // Each line goes in at the front, so "499" ends up newest and "0" oldest.
  for (int i = 0; i < 500; ++i) journal.insert(journal.begin(), share_line(line(i, std::to_string(i))));
  // Keeps the old handles so that line identity can be compared after the merge.
  const SchedulerJournal before = journal;
  ASSERT_TRUE(merge_journal_line(journal, line(500, "new")));
  ASSERT_EQ(journal.size(), JOURNAL_LINES_KEPT);
  EXPECT_EQ(journal.front()->message, "new");
  // The push makes 501 lines, so "0" falls off and "1" becomes the last.
  EXPECT_EQ(journal.back()->message, "1");
  // The kept lines are the very lines of the journal before: none was copied.
  EXPECT_EQ(journal[1].line, before[0].line);
}

}  // namespace
}  // namespace orvel_nuv::models
