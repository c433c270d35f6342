/*
 * Describes an archive status record and the reply that wraps such statuses as constant tables of
 * JSON keys and struct members. Only the reply has a parser from text here.
 */
#include "orvel_nuv/models/archive_status.h"

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/json/flex_date_time.h"

namespace orvel_nuv::models {

const json::RecordTable<ArchiveStatus>& ArchiveStatus::json_table() {
  using json::Presence;
  using S = ArchiveStatus;
  // Each key is spelled apart from its member, so renaming a member leaves the JSON unchanged. The
  // last two fields name their own codec and presence; the others rely on the defaults of
  // `json::field`.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::device_id>("device_id"),
      json::field<&S::year>("year"),
      json::field<&S::month>("month"),
      json::field<&S::data_type>("data_type"),
      json::field<&S::days, json::DaysCodec>("days", Presence::Default),
      json::field<&S::updated_at, json::FlexDateTime>("updated_at", Presence::Default),
  };
  static constexpr json::RecordTable<S> TABLE{"struct ArchiveStatus", FIELDS};
  return TABLE;
}

const json::RecordTable<ArchiveStatusResponse>& ArchiveStatusResponse::json_table() {
  using S = ArchiveStatusResponse;
  // A single field still gets a table, so the reply is described in the same way as larger
  // records.
  static constexpr json::Field<S> FIELDS[] = {json::field<&S::statuses>("statuses")};
  static constexpr json::RecordTable<S> TABLE{"struct ArchiveStatusResponse", FIELDS};
  return TABLE;
}

json::Result<ArchiveStatusResponse> ArchiveStatusResponse::deserialize(std::string_view text) {
  return json::from_text<ArchiveStatusResponse>(text);
}

}  // namespace orvel_nuv::models
