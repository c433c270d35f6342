#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include "qelt2/core/expected.h"
#include <string_view>

namespace qelt2 {

// Number reading with the grammar and error kinds of Rust's `str::parse`.
enum class ParseIntError { Empty, InvalidDigit, PosOverflow, NegOverflow };
enum class ParseFloatError { Empty, Invalid };

// Rust's Display text of the error, e.g. "invalid digit found in string".
std::string_view to_string(ParseIntError error);
std::string_view to_string(ParseFloatError error);

// Optional leading `+` (or `-` for signed types), decimal digits only, overflow is an error.
template <std::integral T>
qelt2::expected<T, ParseIntError> parse_int(std::string_view text);

// Optional sign, `inf`, `infinity` and `nan` in any case, `.5` and `5.`, an exponent;
// no spaces, no hex. Values past the range give infinity, as in Rust.
qelt2::expected<float, ParseFloatError> parse_f32(std::string_view text);
qelt2::expected<double, ParseFloatError> parse_f64(std::string_view text);
// The same grammar, but NaN and infinities do not read as numbers.
std::optional<float> parse_finite_f32(std::string_view text);
std::optional<double> parse_finite_f64(std::string_view text);

extern template qelt2::expected<std::int8_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::int16_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::int32_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::int64_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::uint8_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::uint16_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::uint32_t, ParseIntError> parse_int(std::string_view);
extern template qelt2::expected<std::uint64_t, ParseIntError> parse_int(std::string_view);

}  // namespace qelt2
