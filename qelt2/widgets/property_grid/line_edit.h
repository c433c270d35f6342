#pragma once

// A one-line text being typed, with its caret as a byte offset that always sits on a
// character boundary of the UTF-8 text, and Ctrl+A's selection of the whole text, which the
// next edit replaces and a caret move drops.

#include <cstddef>
#include <string>

namespace qelt2::widgets::property_grid {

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

 private:
  // Empties a selected text; says whether there was one.
  bool drop_selected();
};

}  // namespace qelt2::widgets::property_grid
