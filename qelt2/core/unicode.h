#pragma once

#include <string>
#include <string_view>

namespace qelt2::unicode {

// Unicode properties and case mapping as Rust's `char` and `str` define them (ICU, root locale).
bool is_whitespace(char32_t c);    // White_Space
bool is_alphabetic(char32_t c);    // Alphabetic
bool is_numeric(char32_t c);       // general categories Nd, Nl, No
bool is_alphanumeric(char32_t c);  // Alphabetic or numeric

// Removes leading and trailing White_Space.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

// Full case mapping ("ß" -> "SS", final sigma).
std::string to_lower(std::string_view text);
// `to_lower` into `out`, replacing its content, so that a loop can reuse one buffer.
void to_lower_into(std::string_view text, std::string& out);
std::string to_upper(std::string_view text);

}  // namespace qelt2::unicode
