#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/models/poll_progress.h"
#include "orvel_nuv/models/poll_status.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_status.h"
#include "orvel_nuv/models/scheduler_log_entry.h"
#include "orvel_nuv/models/scheduler_status.h"

namespace orvel_nuv::models {

// One message the server pushes over the WebSocket, one per text frame. Only ever received.
struct WsServerMessage {
  struct DeviceStatus {
    json::Uuid device_id;
    bool online = false;
    std::optional<std::string> last_error;
    bool operator==(const DeviceStatus&) const = default;
    static const json::RecordTable<DeviceStatus>& json_table();
  };
  struct PollEvent {
    json::Uuid device_id;
    PollStatus status;
    bool operator==(const PollEvent&) const = default;
    static const json::RecordTable<PollEvent>& json_table();
  };
  struct PollProgress {
    json::Uuid device_id;
    // The poll, as its start reply named it.
    json::Uuid session_id;
    PollProgressEvent event;
    bool operator==(const PollProgress&) const = default;
    static const json::RecordTable<PollProgress>& json_table();
  };
  struct Notification {
    NotificationLevel level = NotificationLevel::Info;
    std::string message;
    bool operator==(const Notification&) const = default;
    static const json::RecordTable<Notification>& json_table();
  };
  struct SchedulerStatus {
    SchedulerState state = SchedulerState::Stopped;
    std::uint64_t active_rules = 0;
    std::uint64_t running_polls = 0;
    bool operator==(const SchedulerStatus&) const = default;
    static const json::RecordTable<SchedulerStatus>& json_table();
  };
  struct SchedulerLog {
    json::DateTime timestamp;
    std::optional<json::Uuid> rule_id;
    std::optional<std::string> rule_name;
    std::optional<json::Uuid> device_id;
    std::optional<std::string> device_name;
    std::string message;
    NotificationLevel level = NotificationLevel::Info;
    std::optional<JournalProgress> progress;
    // Later lines of the same task carry the same id.
    std::optional<json::Uuid> progress_id;
    bool operator==(const SchedulerLog&) const = default;
    static const json::RecordTable<SchedulerLog>& json_table();
  };
  struct ReadingStatusUpdated {
    // Kept as received; not compared with the one inside `status`.
    json::Uuid device_id;
    DeviceReadingStatus status;
    bool operator==(const ReadingStatusUpdated&) const = default;
    static const json::RecordTable<ReadingStatusUpdated>& json_table();
  };

  static constexpr std::array<std::string_view, 8> CODES{
      "new_reading",      "device_status", "poll_event",    "poll_progress",
      "notification",     "scheduler_status", "scheduler_log", "reading_status_updated"};

  using Kind = std::variant<Reading, DeviceStatus, PollEvent, PollProgress, Notification, SchedulerStatus,
                            SchedulerLog, ReadingStatusUpdated>;
  Kind value;

  // The text of one frame: {"type": code, "data": ...} in either key order, other keys
  // skipped, or [code, data]. With `type` first the data is read in the same pass.
  static json::Result<WsServerMessage> deserialize(std::string_view text);
  bool operator==(const WsServerMessage&) const = default;
};

// The journal line a pushed log line becomes: every field but `rule_id`.
SchedulerLogEntry to_journal_line(const WsServerMessage::SchedulerLog& log);

}  // namespace orvel_nuv::models
