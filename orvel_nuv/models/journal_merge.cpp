/*
 * Places a pushed line in the journal, trying the task rule before the repeat rule.
 */
#include "orvel_nuv/models/journal_merge.h"

#include <algorithm>

namespace orvel_nuv::models {

bool merge_journal_line(SchedulerJournal& journal, SchedulerLogEntry line) {
  // Without this guard two empty ids would compare equal, and a line of no task would overwrite
  // the first such line.
  if (line.progress_id) {
    auto same_task = std::ranges::find_if(journal, [&](const auto& kept) { return kept->progress_id == line.progress_id; });
    if (same_task != journal.end()) {
      *same_task = share_line(std::move(line));
      return true;
    }
  }
  if (!journal.empty() && journal.front()->timestamp == line.timestamp && journal.front()->message == line.message)
    return false;
  journal.insert(journal.begin(), share_line(std::move(line)));
  if (journal.size() > JOURNAL_LINES_KEPT) journal.resize(JOURNAL_LINES_KEPT);
  return true;
}

}  // namespace orvel_nuv::models
