/*
 * Ties the members of a reading and its parameter values to JSON keys. Reading::deserialize gives
 * its text to the shared reader, which follows the Reading table and, for the elements of
 * `values`, the RegisterValue table.
 */
#include "orvel_nuv/models/reading.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<RegisterValue>& RegisterValue::json_table() {
  using json::Presence;
  // Order counts, since a record may also come as an array read by position: ["m",1,"u"] fills the
  // first three and leaves both optional fields empty.
  static constexpr json::Field<RegisterValue> FIELDS[] = {
      json::field<&RegisterValue::name>("name"),
      json::field<&RegisterValue::value>("value"),
      json::field<&RegisterValue::unit>("unit"),
      json::field<&RegisterValue::raw_value>("raw_value", Presence::OptionalDefault),
      json::field<&RegisterValue::text_value>("text_value", Presence::OptionalDefault),
  };
  static constexpr json::RecordTable<RegisterValue> TABLE{"struct RegisterValue", FIELDS};
  return TABLE;
}

const json::RecordTable<Reading>& Reading::json_table() {
  static constexpr json::Field<Reading> FIELDS[] = {
      json::field<&Reading::device_id>("device_id"),
      json::field<&Reading::timestamp>("timestamp"),
      json::field<&Reading::data_type>("data_type"),
      json::field<&Reading::values>("values"),
      json::field<&Reading::status>("status"),
  };
  static constexpr json::RecordTable<Reading> TABLE{"struct Reading", FIELDS};
  return TABLE;
}

json::Result<Reading> Reading::deserialize(std::string_view text) { return json::from_text<Reading>(text); }

}  // namespace orvel_nuv::models
