#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace orvel_nuv::json {

// A failed read: the message and where reading stopped. Line 0 means "not placed yet":
// the enclosing reader places it when it gives up, as the position of a failed value is
// where its record stopped, not where the bad token began.
struct Error {
  std::string message;
  std::size_t line = 0;
  std::size_t column = 0;

  bool placed() const { return line != 0; }
  // "<message> at line <l> column <c>", or the bare message when not placed.
  std::string to_string() const;
  bool operator==(const Error&) const = default;
};

template <typename T>
using Result = qelt2::expected<T, Error>;

inline qelt2::unexpected<Error> fail(std::string message) { return qelt2::unexpected(Error{std::move(message)}); }
inline qelt2::unexpected<Error> fail(Error error) { return qelt2::unexpected(std::move(error)); }

// What was found, as the messages spell it.
std::string found_string(std::string_view text);
std::string found_unsigned(std::uint64_t value);
std::string found_signed(std::int64_t value);
std::string found_float(double value);
std::string found_bool(bool value);
inline constexpr std::string_view FOUND_NULL = "null";
inline constexpr std::string_view FOUND_SEQUENCE = "sequence";
inline constexpr std::string_view FOUND_MAP = "map";
inline constexpr std::string_view FOUND_UNIT_VARIANT = "unit variant";

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
std::string unknown_variant(std::string_view text, std::span<const std::string_view> codes);
std::string no_matching_variant(std::string_view type_name);
// "struct Name with N elements", "N elements in sequence" (with "1 element").
std::string struct_with_elements(std::string_view expecting, std::size_t count);
std::string elements_in_sequence(std::size_t count);

}  // namespace orvel_nuv::json
