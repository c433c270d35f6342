#pragma once

// A one-line text being typed, with its caret as a byte offset that always sits on a
// character boundary of the UTF-8 text, and Ctrl+A's selection of the whole text, which the
// next edit replaces and a caret move drops.

#include <cstddef>
#include <string>

#include "qelt2/widget/key.h"

namespace qelt2::widgets {

// What a key did to a line being typed.
enum class LineKey { Other, Moved, Edited };

struct LineEdit {
  std::string text;
  std::size_t cursor = 0;
  bool all_selected = false;

  void reset(std::string initial = {});
  void select_all();
  void insert(char32_t ch);
  // Each answers whether the text or the caret changed.
  bool backspace();
  bool delete_forward();
  bool left();
  bool right();
  void home();
  void end();
  // Puts the caret on the character boundary at or before a byte offset.
  void move_to(std::size_t at);
  // Backspace, Delete, the caret keys and Ctrl+A; any other key is left to the caller.
  LineKey press(widget::KeyCode key, bool ctrl);

 private:
  // Empties a selected text; says whether there was one.
  bool drop_selected();
};

}  // namespace qelt2::widgets
