#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace qelt2 {

// Float to integer as Rust's `as` does it: NaN gives 0, out of range gives the bound.
template <std::integral T, std::floating_point F>
constexpr T saturating_cast(F value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<F>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (value >= static_cast<F>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

template <std::unsigned_integral T>
constexpr T saturating_add(T a, T b) {
  T sum = a + b;
  return sum < a ? std::numeric_limits<T>::max() : sum;
}

template <std::unsigned_integral T>
constexpr T saturating_sub(T a, T b) {
  return a > b ? a - b : 0;
}

// `f32::min` / `f32::max`: a NaN operand is ignored; equal operands give the first, as
// `std::fmin` does. Written out so that it inlines: the library call does not.
template <std::floating_point F>
constexpr F nan_min(F a, F b) {
  return b < a || std::isnan(a) ? b : a;
}
template <std::floating_point F>
constexpr F nan_max(F a, F b) {
  return a < b || std::isnan(a) ? b : a;
}

// A clamp that never sees min > max: the maximum wins, as a size limit should.
// A NaN value gives the minimum.
template <std::floating_point F>
constexpr F clamp_safe(F value, F min, F max) {
  if (std::isnan(value)) value = min;
  if (max < min) min = max;
  return value < min ? min : (value > max ? max : value);
}

}  // namespace qelt2
