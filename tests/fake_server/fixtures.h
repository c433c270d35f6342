#pragma once

#include "qelt2/core/expected.h"
#include <string>

#include "tests/fake_server/store.h"

namespace tests::fake_server {

// Reads the JSON fixture files of `dir` into a store; the error names the file at fault.
qelt2::expected<Store, std::string> load_fixtures(const std::string& dir);

}  // namespace tests::fake_server
