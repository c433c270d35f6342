#pragma once

namespace qelt2::widgets::popup {

// A character that typing may put into a search or filter text: none of the C0 and C1
// controls, nor DEL.
inline bool is_typed_char(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F); }

}  // namespace qelt2::widgets::popup
