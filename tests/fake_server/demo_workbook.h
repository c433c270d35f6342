#pragma once

#include <string>

namespace tests::fake_server {

// A spreadsheet saved as XML that the device import takes: a header row, then new devices of
// the demo (name, model code, resource kind), none of them in the demo data.
std::string demo_workbook();

}  // namespace tests::fake_server
