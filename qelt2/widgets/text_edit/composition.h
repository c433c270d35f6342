#pragma once

// The input method's composition that every typed text shows: what it is composing sits at the
// caret, apart from the text, until a commit types it in.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widget/input_event.h"

namespace qelt2::widgets::text_edit {

class Composition {
 public:
  // Takes a preedit (an empty one, or any for a `secret` text, ends the composition) and the
  // method switching on or off; false for every other event.
  bool take(const widget::InputEvent& event, bool secret = false);
  void end() { preedit_.reset(); }
  const std::optional<std::string>& preedit() const { return preedit_; }
  // The text as drawn: the preedit at byte `caret`.
  std::string shown(std::string_view text, std::size_t caret) const;

 private:
  std::optional<std::string> preedit_;
};

}  // namespace qelt2::widgets::text_edit
