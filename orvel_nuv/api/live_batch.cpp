#include "orvel_nuv/api/live_batch.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "orvel_nuv/models/shown_line.h"

namespace orvel_nuv::api {

namespace {

using M = models::WsServerMessage;

template <class T>
std::size_t keep_newest(std::deque<T>& kept, T item, std::size_t limit) {
  kept.push_back(std::move(item));
  if (kept.size() <= limit) return 0;
  kept.pop_front();
  return 1;
}

void cut(std::string& text) { text = models::shown_line(text); }
void cut(std::optional<std::string>& text) {
  if (text) cut(*text);
}

// A pushed text is cut on receipt to what its line shows: huge distinct lines take no more room
// than short ones, here and in the journal.
void cut_texts(M::SchedulerLog& line) {
  cut(line.message);
  cut(line.rule_name);
  cut(line.device_name);
  if (line.progress) cut(line.progress->phase);
}

}  // namespace

std::size_t LiveBatch::add(M message) {
  return std::visit(
      [this](auto& data) -> std::size_t {
        using Kind = std::decay_t<decltype(data)>;
        if constexpr (std::is_same_v<Kind, models::Reading>) {
          return keep_newest(readings, std::move(data), PENDING_READINGS);
        } else if constexpr (std::is_same_v<Kind, M::SchedulerLog>) {
          cut_texts(data);
          // The journal drops a repeat of its newest line: it takes no room here either.
          if (!journal_lines.empty() && journal_lines.back() == data) return 0;
          return keep_newest(journal_lines, std::move(data), PENDING_JOURNAL_LINES);
        } else if constexpr (std::is_same_v<Kind, M::ReadingStatusUpdated>) {
          return keep_newest(reading_statuses, std::move(data), PENDING_READING_STATUSES);
        } else if constexpr (std::is_same_v<Kind, M::Notification>) {
          cut(data.message);
          return keep_newest(notifications, std::move(data), PENDING_NOTIFICATIONS);
        } else {
          return 0;
        }
      },
      message.value);
}

bool LiveBatch::empty() const {
  return readings.empty() && journal_lines.empty() && reading_statuses.empty() && notifications.empty();
}

}  // namespace orvel_nuv::api
