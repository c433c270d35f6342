#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qelt2 {

// Rust's `{:?}` of a string: quoted, with `\"`, `\\`, `\n`, `\r`, `\t`, `\0` and `\u{..}` escapes.
std::string debug_str(std::string_view text);

// `debug_str` of at most `max_bytes` of the text, cut on a character boundary, then "… (N bytes)"
// with the whole length when cut: outside text quoted in a log line, kept short and inert.
std::string debug_str_cut(std::string_view text, size_t max_bytes);

// Rust's `{:?}` of a char: `'a'`, `'\''`.
std::string debug_char(char32_t c);

}  // namespace qelt2
