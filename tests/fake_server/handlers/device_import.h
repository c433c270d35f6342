#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_server/router.h"

namespace tests::fake_server::handlers {

struct UploadedFile {
  std::string filename;
  std::string content_type;
  std::string content;
};

// The part named "file" of a multipart/form-data body.
std::optional<UploadedFile> multipart_file(std::string_view content_type, std::string_view body);
// The cell texts of each row of a spreadsheet saved as XML.
std::vector<std::vector<std::string>> spreadsheet_rows(std::string_view xml);

// POST of a spreadsheet: each row after the header (name, model code, resource kind) becomes a
// device; rows without a name or with a name already listed are skipped.
Response import_devices(Call& call);

}  // namespace tests::fake_server::handlers
