#pragma once

#include <string>

namespace orvel_nuv::config {

// A fresh version 4 UUID from the system's random source, lower-case and hyphenated.
std::string new_id();

}  // namespace orvel_nuv::config
