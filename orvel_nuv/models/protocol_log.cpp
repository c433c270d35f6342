/*
 * Describes a poll session's log, its exchanges and its text lines as JSON field tables, and reads
 * lists of logs from text. The log's table leads to the other two through its `exchanges` and
 * `log_lines` members. Table order gives the element order when a record comes as an array.
 */
#include "orvel_nuv/models/protocol_log.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<ExchangeEntry>& ExchangeEntry::json_table() {
  using S = ExchangeEntry;
  // An object may omit `error`, but an array must hold all six elements, with null or a text last;
  // five fail with "invalid length 5".
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::sequence>("sequence"),
      json::field<&S::request_hex>("request_hex"),
      json::field<&S::response_hex>("response_hex"),
      json::field<&S::duration_ms>("duration_ms"),
      json::field<&S::description>("description"),
      json::field<&S::error>("error", json::Presence::Optional),
  };
  static constexpr json::RecordTable<S> TABLE{"struct ExchangeEntry", FIELDS};
  return TABLE;
}

const json::RecordTable<LogEntry>& LogEntry::json_table() {
  using S = LogEntry;
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::after_sequence>("after_sequence"),
      json::field<&S::text>("text"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct LogEntry", FIELDS};
  return TABLE;
}

const json::RecordTable<ProtocolLog>& ProtocolLog::json_table() {
  // Marks the counters and lines that may be absent and then stay 0 or empty. A value that is
  // present is still checked: -1 for a counter fails.
  constexpr auto D = json::Presence::Default;
  using S = ProtocolLog;
  // The fields with defaults stand at the end, so an array of the first six elements is a complete
  // log, while five are too few.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::device_id>("device_id"),
      json::field<&S::timestamp>("timestamp"),
      json::field<&S::session_id>("session_id"),
      json::field<&S::exchanges>("exchanges"),
      json::field<&S::total_duration_ms>("total_duration_ms"),
      json::field<&S::result_status>("result_status"),
      json::field<&S::bytes_tx_ok>("bytes_tx_ok", D),
      json::field<&S::bytes_rx_ok>("bytes_rx_ok", D),
      json::field<&S::bytes_tx_err>("bytes_tx_err", D),
      json::field<&S::bytes_rx_err>("bytes_rx_err", D),
      json::field<&S::exchanges_ok>("exchanges_ok", D),
      json::field<&S::exchanges_err>("exchanges_err", D),
      json::field<&S::log_lines>("log_lines", D),
  };
  static constexpr json::RecordTable<S> TABLE{"struct ProtocolLog", FIELDS};
  return TABLE;
}

json::Result<std::vector<ProtocolLog>> ProtocolLog::deserialize_list(std::string_view text) {
  // An empty JSON array gives an empty vector, not an error.
  return json::from_text<std::vector<ProtocolLog>>(text);
}

}  // namespace orvel_nuv::models
