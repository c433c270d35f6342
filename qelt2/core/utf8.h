#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qelt2::utf8 {

bool is_valid(std::string_view text);

// True at 0, at the end, and before a byte that starts a scalar value.
bool is_char_boundary(std::string_view text, size_t offset);

// The nearest boundary at or before `offset` (offsets past the end give the end).
size_t floor_char_boundary(std::string_view text, size_t offset);

// The nearest boundary at or after `offset` (offsets past the end give the end).
size_t ceil_char_boundary(std::string_view text, size_t offset);

// Number of scalar values in valid UTF-8 (counts lead bytes).
size_t char_count(std::string_view text);

// The longest prefix of at most `max_bytes` bytes that ends on a boundary.
std::string_view truncate_bytes(std::string_view text, size_t max_bytes);

// Decodes the scalar value at `offset` (a boundary); returns it and advances `offset`.
// Invalid bytes decode as U+FFFD and advance by one.
char32_t decode_at(std::string_view text, size_t& offset);

// Appends the UTF-8 form of `c` to `out`.
void append(std::string& out, char32_t c);

}  // namespace qelt2::utf8
