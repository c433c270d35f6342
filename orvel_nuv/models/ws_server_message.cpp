/*
 * Turns the text of one pushed frame into a typed message. deserialize hands the variant to the
 * adjacent-tag reader, which chooses the alternative by its code; the struct alternatives are then
 * read through their json_table, and a reading through its own codec. A log message received this
 * way can be converted to a journal entry by to_journal_line.
 */
#include "orvel_nuv/models/ws_server_message.h"

#include "orvel_nuv/json/adjacent.h"

namespace orvel_nuv::json {

// The data of a new reading is the reading itself, array form included.
template <>
struct Content<models::Reading> : Codec<models::Reading> {};

}  // namespace orvel_nuv::json

namespace orvel_nuv::models {

using json::field;
using M = WsServerMessage;
// For keys that may be absent: a missing `last_error` leaves nullopt, while a missing unmarked key
// such as `online` is an error.
constexpr auto OPTIONAL = json::Presence::Optional;

const json::RecordTable<M::DeviceStatus>& M::DeviceStatus::json_table() {
  static constexpr json::Field<DeviceStatus> FIELDS[] = {
      field<&DeviceStatus::device_id>("device_id"),
      field<&DeviceStatus::online>("online"),
      field<&DeviceStatus::last_error>("last_error", OPTIONAL),
  };
  // The name goes word for word into type errors, such as "invalid type: null, expected struct
  // variant WsServerMessage::DeviceStatus".
  static constexpr json::RecordTable<DeviceStatus> TABLE{"struct variant WsServerMessage::DeviceStatus", FIELDS};
  return TABLE;
}

const json::RecordTable<M::PollEvent>& M::PollEvent::json_table() {
  static constexpr json::Field<PollEvent> FIELDS[] = {
      field<&PollEvent::device_id>("device_id"),
      field<&PollEvent::status>("status"),
  };
  static constexpr json::RecordTable<PollEvent> TABLE{"struct variant WsServerMessage::PollEvent", FIELDS};
  return TABLE;
}

const json::RecordTable<M::PollProgress>& M::PollProgress::json_table() {
  static constexpr json::Field<PollProgress> FIELDS[] = {
      field<&PollProgress::device_id>("device_id"),
      field<&PollProgress::session_id>("session_id"),
      field<&PollProgress::event>("event"),
  };
  static constexpr json::RecordTable<PollProgress> TABLE{"struct variant WsServerMessage::PollProgress", FIELDS};
  return TABLE;
}

const json::RecordTable<M::Notification>& M::Notification::json_table() {
  static constexpr json::Field<Notification> FIELDS[] = {
      field<&Notification::level>("level"),
      field<&Notification::message>("message"),
  };
  static constexpr json::RecordTable<Notification> TABLE{"struct variant WsServerMessage::Notification", FIELDS};
  return TABLE;
}

const json::RecordTable<M::SchedulerStatus>& M::SchedulerStatus::json_table() {
  // Both counts are u64: 18446744073709551615 is accepted, while -1 and 3.0 are refused.
  static constexpr json::Field<SchedulerStatus> FIELDS[] = {
      field<&SchedulerStatus::state>("state"),
      field<&SchedulerStatus::active_rules>("active_rules"),
      field<&SchedulerStatus::running_polls>("running_polls"),
  };
  static constexpr json::RecordTable<SchedulerStatus> TABLE{"struct variant WsServerMessage::SchedulerStatus",
                                                            FIELDS};
  return TABLE;
}

const json::RecordTable<M::SchedulerLog>& M::SchedulerLog::json_table() {
  // Timestamp, message and level are required; `{}` is reported as missing `timestamp`, the first
  // of them.
  static constexpr json::Field<SchedulerLog> FIELDS[] = {
      field<&SchedulerLog::timestamp>("timestamp"),
      field<&SchedulerLog::rule_id>("rule_id", OPTIONAL),
      field<&SchedulerLog::rule_name>("rule_name", OPTIONAL),
      field<&SchedulerLog::device_id>("device_id", OPTIONAL),
      field<&SchedulerLog::device_name>("device_name", OPTIONAL),
      field<&SchedulerLog::message>("message"),
      field<&SchedulerLog::level>("level"),
      field<&SchedulerLog::progress>("progress", OPTIONAL),
      field<&SchedulerLog::progress_id>("progress_id", OPTIONAL),
  };
  static constexpr json::RecordTable<SchedulerLog> TABLE{"struct variant WsServerMessage::SchedulerLog", FIELDS};
  return TABLE;
}

const json::RecordTable<M::ReadingStatusUpdated>& M::ReadingStatusUpdated::json_table() {
  // The nested status may come as an array of eight elements; seven give "invalid length 7".
  static constexpr json::Field<ReadingStatusUpdated> FIELDS[] = {
      field<&ReadingStatusUpdated::device_id>("device_id"),
      field<&ReadingStatusUpdated::status>("status"),
  };
  static constexpr json::RecordTable<ReadingStatusUpdated> TABLE{
      "struct variant WsServerMessage::ReadingStatusUpdated", FIELDS};
  return TABLE;
}

json::Result<WsServerMessage> WsServerMessage::deserialize(std::string_view text) {
  // Codes and variant alternatives are paired by position, `poll_event` at index 2 with PollEvent,
  // so CODES and Kind must be reordered together.
  static constexpr json::AdjacentForm FORM{"type", "data", "adjacently tagged enum WsServerMessage", CODES};
  json::Reader reader(text);
  WsServerMessage message;
  // An error from the value goes through place, which gives it its line and column; the partly
  // filled message is dropped.
  if (auto ok = json::read_adjacent(reader, message.value, FORM); !ok) {
    return json::fail(reader.place(std::move(ok.error())));
  }
  // One complete value is not enough: a frame followed by ` {}` is refused with "trailing
  // characters", while white space may follow.
  if (auto end = reader.finish(); !end) return json::fail(std::move(end.error()));
  return message;
}

SchedulerLogEntry to_journal_line(const WsServerMessage::SchedulerLog& log) {
  // Filled by position, so the list must follow the member order of SchedulerLogEntry. Swapping
  // the two names or the two ids would still compile.
  return SchedulerLogEntry{log.timestamp, log.rule_name, log.device_id, log.device_name,
                           log.message,   log.level,     log.progress,  log.progress_id};
}

}  // namespace orvel_nuv::models
