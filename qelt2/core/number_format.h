#pragma once

#include <string>

namespace qelt2 {

// Float text as Rust writes it.
// Display (`{}`): shortest round trip, never an exponent, no ".0" for whole values: 1e16 -> "10000000000000000".
std::string display_f32(float value);
std::string display_f64(double value);

// Debug (`{:?}`): "8.0", "0.1", "1e16", "1.5e-5", "inf", "NaN".
std::string debug_f32(float value);
std::string debug_f64(double value);

// `{:.N}`: N digits after the point, rounded half to even on the exact binary value.
std::string fixed_f64(double value, int precision);
// The same into `out`, whose buffer a short text reuses.
void write_fixed_f64(double value, int precision, std::string& out);

}  // namespace qelt2
