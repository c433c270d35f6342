#pragma once

// Which typed characters an editor or a search text takes, and their text.

#include <string>

#include "qelt2/core/utf8.h"

namespace qelt2::widgets {

// From U+0020 on, without the C1 controls and DEL.
inline bool is_typed_char(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F); }

inline std::string utf8_of(char32_t c) {
  std::string out;
  utf8::append(out, c);
  return out;
}

}  // namespace qelt2::widgets
