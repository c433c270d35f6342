#include "orvel_nuv/models/scheduler_log_entry.h"

namespace orvel_nuv::models {

const json::RecordTable<SchedulerLogEntry>& SchedulerLogEntry::json_table() {
  constexpr auto O = json::Presence::Optional;
  using S = SchedulerLogEntry;
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::timestamp>("timestamp"),
      json::field<&S::rule_name>("rule_name", O),
      json::field<&S::device_id>("device_id", O),
      json::field<&S::device_name>("device_name", O),
      json::field<&S::message>("message"),
      json::field<&S::level>("level"),
      json::field<&S::progress>("progress", O),
      json::field<&S::progress_id>("progress_id", O),
  };
  static constexpr json::RecordTable<S> TABLE{"struct SchedulerLogEntry", FIELDS};
  return TABLE;
}

NotificationLevel journal_level(std::string_view text) {
  if (text == "error") return NotificationLevel::Error;
  if (text == "warning") return NotificationLevel::Warning;
  return NotificationLevel::Info;
}

SchedulerLogEntry to_log_entry(SchedulerJournalDto dto) {
  return {std::move(dto.timestamp), std::move(dto.rule_name), std::move(dto.device_id), std::move(dto.device_name),
          std::move(dto.message),   journal_level(dto.level), std::move(dto.progress),  std::move(dto.progress_id)};
}

}  // namespace orvel_nuv::models
