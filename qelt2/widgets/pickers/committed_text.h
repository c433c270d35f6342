#pragma once

// Text that the window hands over apart from its key (a commit), offered to a picker's field
// one character at a time, as if typed.

#include <string_view>

#include "qelt2/core/utf8.h"

namespace qelt2::widgets::pickers {

// Whether `take` took any of the characters.
template <class Take>
bool offer_committed_text(std::string_view text, Take&& take) {
  bool taken = false;
  for (std::size_t at = 0; at < text.size();) taken |= take(utf8::decode_at(text, at));
  return taken;
}

}  // namespace qelt2::widgets::pickers
