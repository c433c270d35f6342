/*
 * Turns a journal entry whose level is free text into one whose level is a code.
 */
#include "orvel_nuv/models/scheduler_log_entry.h"

namespace orvel_nuv::models {

NotificationLevel journal_level(std::string_view text) {
  if (text == "error") return NotificationLevel::Error;
  if (text == "warning") return NotificationLevel::Warning;
  return NotificationLevel::Info;
}

SchedulerLogEntry to_log_entry(SchedulerJournalDto dto) {
  // Filled by position, so the order must match JournalEntry's members; level is read, the rest
  // are moved.
  return {std::move(dto.timestamp), std::move(dto.rule_name), std::move(dto.device_id), std::move(dto.device_name),
          std::move(dto.message),   journal_level(dto.level), std::move(dto.progress),  std::move(dto.progress_id)};
}

}  // namespace orvel_nuv::models
