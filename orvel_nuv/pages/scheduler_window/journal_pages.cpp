/*
 * Merges a page of older entries into the journal in place, refusing late replies and repeated
 * entries.
 */
#include "orvel_nuv/pages/scheduler_window/journal_pages.h"

#include <algorithm>

namespace orvel_nuv::pages::scheduler_window {

bool append_older_page(models::SchedulerJournal& journal, const json::DateTime& before,
                       std::vector<models::SchedulerLogEntry> page) {
  if (journal.empty() || !(journal.back()->timestamp == before)) return false;
  const std::size_t held = journal.size();
  for (auto& entry : page) {
    // Taken anew each turn because push_back can invalidate iterators. Only entries held before
    // the call are searched, so equal entries within one page both stay.
    const auto end = journal.begin() + static_cast<std::ptrdiff_t>(held);
    if (std::find_if(journal.begin(), end, [&](const auto& kept) { return *kept == entry; }) == end)
      journal.push_back(models::share_line(std::move(entry)));
  }
  return journal.size() != held;
}

}  // namespace orvel_nuv::pages::scheduler_window
