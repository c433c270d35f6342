#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/codes.h"

namespace orvel_nuv::models {

// The progress of a long operation that a journal entry reports.
struct JournalProgress {
  std::string phase;
  std::uint32_t current = 0;
  std::uint32_t total = 0;

  static json::Result<JournalProgress> deserialize(std::string_view text);
  bool operator==(const JournalProgress&) const = default;
  static const json::RecordTable<JournalProgress>& json_table();
};

// One scheduler journal entry, with its level as the server names it or read as a code.
template <typename Level>
struct JournalEntry {
  json::DateTime timestamp;
  std::optional<std::string> rule_name;
  std::optional<json::Uuid> device_id;
  std::optional<std::string> device_name;
  std::string message;
  Level level{};
  std::optional<JournalProgress> progress;
  std::optional<json::Uuid> progress_id;

  static json::Result<std::vector<JournalEntry>> deserialize_list(std::string_view text);
  bool operator==(const JournalEntry&) const = default;
  static const json::RecordTable<JournalEntry>& json_table();
};

extern template struct JournalEntry<std::string>;
extern template struct JournalEntry<NotificationLevel>;

// The journal as the server sends it: the level is free text, not a closed code.
using SchedulerJournalDto = JournalEntry<std::string>;

// The scheduler's state, counters and recent journal.
struct SchedulerStatusResponse {
  SchedulerState state = SchedulerState::Stopped;
  std::uint64_t active_rules = 0;
  std::uint64_t running_polls = 0;
  std::vector<SchedulerJournalDto> journal;

  static json::Result<SchedulerStatusResponse> deserialize(std::string_view text);
  bool operator==(const SchedulerStatusResponse&) const = default;
  static const json::RecordTable<SchedulerStatusResponse>& json_table();
};

}  // namespace orvel_nuv::models
