/*
 * Reads the JSON answer to a spreadsheet import by running from_text over a table of its keys.
 */
#include "orvel_nuv/models/xls_import.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<XlsImportResponse>& XlsImportResponse::json_table() {
  using S = XlsImportResponse;
  // No field is marked optional, so an answer without `errors` is refused and not read as an empty
  // list.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::imported>("imported"),
      json::field<&S::skipped>("skipped"),
      json::field<&S::errors>("errors"),
  };
  static constexpr json::RecordTable<S> TABLE{"struct XlsImportResponse", FIELDS};
  return TABLE;
}

json::Result<XlsImportResponse> XlsImportResponse::deserialize(std::string_view text) {
  return json::from_text<XlsImportResponse>(text);
}

}  // namespace orvel_nuv::models
