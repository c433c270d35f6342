#pragma once

#include <string>
#include <string_view>

namespace qelt2 {

// Rust's `{:?}` of a string: quoted, with `\"`, `\\`, `\n`, `\r`, `\t`, `\0` and `\u{..}` escapes.
std::string debug_str(std::string_view text);

// Rust's `{:?}` of a char: `'a'`, `'\''`.
std::string debug_char(char32_t c);

}  // namespace qelt2
