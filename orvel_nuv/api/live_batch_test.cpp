#include "orvel_nuv/api/live_batch.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel_nuv::api {
namespace {

using M = models::WsServerMessage;

M journal_line(int n) {
  M::SchedulerLog line;
  line.message = "line " + std::to_string(n);
  return {line};
}
M notification(int n) { return {M::Notification{models::NotificationLevel::Info, "n" + std::to_string(n)}}; }
M reading(int) { return {models::Reading{}}; }
M status(int n) {
  M::ReadingStatusUpdated update;
  update.status.daily_count = static_cast<std::uint32_t>(n);
  return {update};
}

// Of each kind the newest are kept, up to that kind's bound, and each one that falls out is
// counted; a flood of one kind leaves the others alone.
TEST(LiveBatch, KeepsTheNewestOfEachKindAndCountsWhatFellOut) {
  struct Case {
    M (*make)(int);
    std::size_t bound;
    std::size_t (*size)(const LiveBatch&);
  };
  const Case cases[] = {
      {journal_line, PENDING_JOURNAL_LINES, [](const LiveBatch& b) { return b.journal_lines.size(); }},
      {notification, PENDING_NOTIFICATIONS, [](const LiveBatch& b) { return b.notifications.size(); }},
      {reading, PENDING_READINGS, [](const LiveBatch& b) { return b.readings.size(); }},
      {status, PENDING_READING_STATUSES, [](const LiveBatch& b) { return b.reading_statuses.size(); }},
  };
  for (const Case& c : cases) {
    LiveBatch batch;
    batch.add(notification(-1));
    std::size_t dropped = 0;
    const int sent = static_cast<int>(c.bound) + 7;
    for (int n = 0; n < sent; ++n) dropped += batch.add(c.make(n));
    EXPECT_EQ(c.size(batch), c.bound);
    EXPECT_EQ(dropped, c.make == notification ? 8u : 7u);
    if (c.make != notification) {
      EXPECT_EQ(batch.notifications.front(), std::get<M::Notification>(notification(-1).value));
    }
  }
  LiveBatch batch;
  for (int n = 0; n < 600; ++n) batch.add(journal_line(n));
  EXPECT_EQ(batch.journal_lines.front().message, "line 100");
  EXPECT_EQ(batch.journal_lines.back().message, "line 599");
  // A repeat of the newest line, which the journal would drop, pushes nothing out.
  EXPECT_EQ(batch.add(journal_line(599)), 0u);
  EXPECT_EQ(batch.journal_lines.front().message, "line 100");
}

TEST(LiveBatch, KindsTheListenerDoesNotActOnAreNotKept) {
  LiveBatch batch;
  EXPECT_EQ(batch.add({M::DeviceStatus{}}), 0u);
  EXPECT_EQ(batch.add({M::SchedulerStatus{}}), 0u);
  EXPECT_TRUE(batch.empty());
}

}  // namespace
}  // namespace orvel_nuv::api
