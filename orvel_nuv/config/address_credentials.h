#pragma once

// Saved server addresses never keep user information: a password in an address would reach
// the log, go out as HTTP Basic and stay in the file.

#include "orvel_nuv/config/settings.h"

namespace orvel_nuv::config {

// Drops the user name and password from every saved address (and from a server's name that
// holds one); true when any was dropped, which is logged once without them.
bool drop_address_credentials(Settings& settings);

}  // namespace orvel_nuv::config
