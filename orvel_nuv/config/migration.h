#pragma once

#include "orvel_nuv/config/settings.h"

namespace orvel_nuv::config {

// Turns an older single-server file (no saved servers, a `server_url`) into one saved server,
// with one account when it held a token. Gives false when there was nothing to migrate.
bool migrate_legacy(Settings& settings);

}  // namespace orvel_nuv::config
