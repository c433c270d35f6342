#pragma once

#include <string>

namespace orvel_nuv::json {

// A finite double as JSON writes it: the shortest text that reads back to the same value,
// always with a point or an exponent ("1.0", "0.5", "0.00001", "1e-7", "1e21", "-1.5e300").
std::string float_text(double value);

}  // namespace orvel_nuv::json
