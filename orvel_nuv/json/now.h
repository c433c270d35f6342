#pragma once

#include "orvel_nuv/json/date_time.h"

namespace orvel_nuv::json {

// The wall clock's "now" (the one tests can fix) as a date-time value.
DateTime now();

}  // namespace orvel_nuv::json
