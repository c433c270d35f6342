/*
 * Maps stored corrections, the request for a new one and the list reply to JSON keys. Data runs
 * two ways: ReadingOverrideRequest is turned into text, while ReadingOverride and
 * OverrideListResponse are read from it. Both directions go through the static tables, which
 * settle a key's name, its place and whether it may be absent.
 */
#include "orvel_nuv/models/reading_override.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<ReadingOverride>& ReadingOverride::json_table() {
  using json::Presence;
  using S = ReadingOverride;
  // The four OptionalDefault fields take a missing key and a null alike; the other ten must be
  // present. In array form place decides, so a new field in the middle would shift those after it.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::id>("id"),
      json::field<&S::device_id>("device_id"),
      json::field<&S::timestamp>("timestamp"),
      json::field<&S::data_type>("data_type"),
      json::field<&S::param_name>("param_name"),
      json::field<&S::original_value>("original_value"),
      json::field<&S::override_value>("override_value"),
      json::field<&S::original_text>("original_text", Presence::OptionalDefault),
      json::field<&S::override_text>("override_text", Presence::OptionalDefault),
      json::field<&S::comment>("comment", Presence::OptionalDefault),
      json::field<&S::user_id>("user_id"),
      json::field<&S::user_name>("user_name", Presence::OptionalDefault),
      json::field<&S::created_at>("created_at"),
      json::field<&S::updated_at>("updated_at"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct ReadingOverride", FIELDS};
  return TABLE;
}

json::Result<ReadingOverride> ReadingOverride::deserialize(std::string_view text) {
  return json::from_text<ReadingOverride>(text);
}

const json::RecordTable<ReadingOverrideRequest>& ReadingOverrideRequest::json_table() {
  using S = ReadingOverrideRequest;
  // Keys are written in this order. omitted_when_empty looks at the optional, not at the text in
  // it: an override_text holding "" is still sent as "override_text":"".
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::device_id>("device_id"),
      json::field<&S::timestamp>("timestamp"),
      json::field<&S::data_type>("data_type"),
      json::field<&S::param_name>("param_name"),
      json::field<&S::override_value>("override_value"),
      json::field<&S::override_text>("override_text", json::Presence::Optional).omitted_when_empty(),
      json::field<&S::comment>("comment", json::Presence::Optional).omitted_when_empty(),
  };
  static constexpr json::RecordTable<S> TABLE{"struct ReadingOverrideRequest", FIELDS};
  return TABLE;
}

std::string ReadingOverrideRequest::serialize() const { return json::to_compact(*this); }

const json::RecordTable<OverrideListResponse>& OverrideListResponse::json_table() {
  using S = OverrideListResponse;
  // A faulty element fails the whole reply with its own message.
  static constexpr json::Field<S> FIELDS[] = {json::field<&S::overrides>("overrides")};
  static constexpr json::RecordTable<S> TABLE{"struct OverrideListResponse", FIELDS};
  return TABLE;
}

json::Result<OverrideListResponse> OverrideListResponse::deserialize(std::string_view text) {
  return json::from_text<OverrideListResponse>(text);
}

}  // namespace orvel_nuv::models
