#pragma once

// Pushed messages on their way to the UI thread, bounded: of each kind the UI acts on, only as
// many of the newest as it could still show are kept, their texts cut on receipt to what a line
// shows; kinds it does not act on are not kept.

#include <cstddef>
#include <deque>

#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/ws_server_message.h"

namespace orvel_nuv::api {

// The most of each kind kept between two drains. A flood of readings or journal lines leaves
// only what the lists keep; statuses and notifications are kept in a fixed number too.
inline constexpr std::size_t PENDING_READINGS = 20;
inline constexpr std::size_t PENDING_JOURNAL_LINES = 500;
inline constexpr std::size_t PENDING_READING_STATUSES = 2000;
inline constexpr std::size_t PENDING_NOTIFICATIONS = 50;

struct LiveBatch {
  std::deque<models::Reading> readings;
  std::deque<models::WsServerMessage::SchedulerLog> journal_lines;
  std::deque<models::WsServerMessage::ReadingStatusUpdated> reading_statuses;
  std::deque<models::WsServerMessage::Notification> notifications;

  // Sorts the message in after those of its kind; gives how many older ones fell out.
  std::size_t add(models::WsServerMessage message);
  bool empty() const;
};

}  // namespace orvel_nuv::api
