/*
 * Describes Facility to the JSON layer once, in a static table used both to read lists and to
 * write a single record.
 */
#include "orvel_nuv/models/facility.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<Facility>& Facility::json_table() {
  using json::field;
  constexpr auto O = json::Presence::Optional;
  // The order here is the order of values in the array form and of keys in written bodies, so
  // moving a row changes both. Only lat and lng may be missing.
  static constexpr json::Field<Facility> FIELDS[] = {
      field<&Facility::id>("id"),
      field<&Facility::name>("name"),
      field<&Facility::city>("city"),
      field<&Facility::address>("address"),
      field<&Facility::lat>("lat", O),
      field<&Facility::lng>("lng", O),
      field<&Facility::linked_device_ids>("linked_device_ids"),
      field<&Facility::enabled>("enabled"),
      field<&Facility::created_at>("created_at"),
      field<&Facility::updated_at>("updated_at"),
  };
  static constexpr json::RecordTable<Facility> TABLE{"struct Facility", FIELDS};
  return TABLE;
}

json::Result<std::vector<Facility>> Facility::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<Facility>>(text);
}

std::string Facility::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
