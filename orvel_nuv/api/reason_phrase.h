#pragma once

#include <string_view>

namespace orvel_nuv::api {

// The standard reason phrase of an HTTP status ("Forbidden"), "<unknown status code>" for others.
std::string_view reason_phrase(unsigned status);

}  // namespace orvel_nuv::api
