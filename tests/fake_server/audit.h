#pragma once

#include <optional>
#include <string>

#include "tests/fake_server/store.h"

namespace tests::fake_server {

// Adds an entry to the audit journal; `user` may be null for an unknown user.
void audit(Store& store, const Json* user, std::string action, std::string entity_type, std::string entity_id,
           std::optional<std::string> entity_name);

}  // namespace tests::fake_server
