/*
 * Describes the keys of a poll request in one field table and writes the request from it as
 * compact JSON, in table order.
 */
#include "orvel_nuv/models/poll_request.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<PollRequest>& PollRequest::json_table() {
  using json::field;
  // Optional lets a key be absent on reading; on writing, an empty member still appears, as null.
  constexpr auto O = json::Presence::Optional;
  static constexpr json::Field<PollRequest> FIELDS[] = {
      field<&PollRequest::data_types>("data_types"),
      field<&PollRequest::hex_data>("hex_data"),
      field<&PollRequest::from>("from", O),
      field<&PollRequest::to>("to", O),
      field<&PollRequest::from_index>("from_index", O),
      field<&PollRequest::max_records>("max_records", O),
  };
  static constexpr json::RecordTable<PollRequest> TABLE{"struct PollRequest", FIELDS};
  return TABLE;
}

std::string PollRequest::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
