#pragma once

#include <optional>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/models/scheduler_status.h"

namespace orvel_nuv::models {

// One line of the scheduler panel's journal: a journal entry with its level read as a code.
struct SchedulerLogEntry {
  json::DateTime timestamp;
  std::optional<std::string> rule_name;
  std::optional<json::Uuid> device_id;
  std::optional<std::string> device_name;
  std::string message;
  NotificationLevel level = NotificationLevel::Info;
  std::optional<JournalProgress> progress;
  std::optional<json::Uuid> progress_id;

  bool operator==(const SchedulerLogEntry&) const = default;
  static const json::RecordTable<SchedulerLogEntry>& json_table();
};

// Exactly "error" and "warning" keep their level; any other text is info.
NotificationLevel journal_level(std::string_view text);

SchedulerLogEntry to_log_entry(SchedulerJournalDto dto);

}  // namespace orvel_nuv::models
