#include "orvel_nuv/models/scheduler_status.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<JournalProgress>& JournalProgress::json_table() {
  using S = JournalProgress;
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::phase>("phase"),
      json::field<&S::current>("current"),
      json::field<&S::total>("total"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct JournalProgress", FIELDS};
  return TABLE;
}

json::Result<JournalProgress> JournalProgress::deserialize(std::string_view text) {
  return json::from_text<JournalProgress>(text);
}

namespace {

// The record's name in errors, for each form of the level.
template <typename Level>
constexpr std::string_view JOURNAL_ENTRY_NAME = "struct SchedulerJournalDto";
template <>
constexpr std::string_view JOURNAL_ENTRY_NAME<NotificationLevel> = "struct SchedulerLogEntry";

}  // namespace

template <typename Level>
const json::RecordTable<JournalEntry<Level>>& JournalEntry<Level>::json_table() {
  constexpr auto O = json::Presence::Optional;
  using S = JournalEntry;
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
  static constexpr json::RecordTable<S> TABLE{JOURNAL_ENTRY_NAME<Level>, FIELDS};
  return TABLE;
}

template <typename Level>
json::Result<std::vector<JournalEntry<Level>>> JournalEntry<Level>::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<JournalEntry>>(text);
}

template struct JournalEntry<std::string>;
template struct JournalEntry<NotificationLevel>;

const json::RecordTable<SchedulerStatusResponse>& SchedulerStatusResponse::json_table() {
  using S = SchedulerStatusResponse;
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::state>("state"),
      json::field<&S::active_rules>("active_rules"),
      json::field<&S::running_polls>("running_polls"),
      json::field<&S::journal>("journal"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct SchedulerStatusResponse", FIELDS};
  return TABLE;
}

json::Result<SchedulerStatusResponse> SchedulerStatusResponse::deserialize(std::string_view text) {
  return json::from_text<SchedulerStatusResponse>(text);
}

}  // namespace orvel_nuv::models
