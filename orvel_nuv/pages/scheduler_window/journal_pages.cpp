#include "orvel_nuv/pages/scheduler_window/journal_pages.h"

#include <algorithm>

namespace orvel_nuv::pages::scheduler_window {

bool append_older_page(std::vector<models::SchedulerLogEntry>& journal, const json::DateTime& before,
                       std::vector<models::SchedulerLogEntry> page) {
  if (journal.empty() || !(journal.back().timestamp == before)) return false;
  const std::size_t held = journal.size();
  for (auto& entry : page) {
    const auto end = journal.begin() + static_cast<std::ptrdiff_t>(held);
    if (std::find(journal.begin(), end, entry) == end) journal.push_back(std::move(entry));
  }
  return journal.size() != held;
}

}  // namespace orvel_nuv::pages::scheduler_window
