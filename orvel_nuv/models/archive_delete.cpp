/*
 * Ties JSON keys to struct members in a constant table and parses reply text through the generic
 * `from_text`.
 */
#include "orvel_nuv/models/archive_delete.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<ArchiveDeleteResponse>& ArchiveDeleteResponse::json_table() {
  using S = ArchiveDeleteResponse;
  // Static, like the table built on it, because the returned reference must outlive the call.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::deleted_readings>("deleted_readings"),
      json::field<&S::scope>("scope"),
      json::field<&S::entity_id>("entity_id"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct ArchiveDeleteResponse", FIELDS};
  return TABLE;
}

json::Result<ArchiveDeleteResponse> ArchiveDeleteResponse::deserialize(std::string_view text) {
  return json::from_text<ArchiveDeleteResponse>(text);
}

}  // namespace orvel_nuv::models
