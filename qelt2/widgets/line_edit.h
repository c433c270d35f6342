#pragma once

// A one-line text being typed inside a picker, pop-up, spin box or cell: its caret as a byte
// offset on a character boundary of the UTF-8 text, moved and erased through the text editors'
// shared selection primitive. Each box answers only the editing keys it is given: none of these
// boxes selects, uses the clipboard or shows a composition.

#include <cstddef>
#include <string>

#include "qelt2/widget/input_event.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/typed_char.h"

namespace qelt2::widgets {

// What a key did to a line being typed: nothing it takes, the caret alone, or the text.
enum class LineKey { Other, Moved, Edited };

// The editing keys a box answers besides the characters it types: Backspace alone (its caret
// stays at the end), Left and Right as well, or also Delete, Home and End.
enum class LineKeys { Backspace, Arrows, Caret };

// What a box takes: which characters, how long its text may grow, and which keys.
struct LineRules {
  bool (*accepts)(char32_t) = is_typed_char;
  std::size_t max_bytes = std::string::npos;
  LineKeys keys = LineKeys::Caret;
};

struct LineEdit {
  LineRules rules;
  std::string text{};
  std::size_t cursor = 0;

  void reset(std::string initial = {});
  // A typed character, or text the window hands over apart from its key, typed through the
  // rules; other events, and characters the rules refuse, are left to the caller.
  LineKey input(const widget::InputEvent& event);
  // Each answers whether the text changed.
  bool backspace();
  bool delete_forward();
  // Puts the caret on the character boundary at or before a byte offset.
  void move_to(std::size_t at);
  // Backspace and the rules' caret keys, whatever modifier is held; any other key is left to the
  // caller.
  LineKey press(widget::KeyCode key);

 private:
  // Inserts the character at the caret; false when the rules refuse it.
  bool type(char32_t ch);
};

}  // namespace qelt2::widgets
