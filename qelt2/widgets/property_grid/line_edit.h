#pragma once

// A one-line text being typed, with its caret as a byte offset that always sits on a
// character boundary of the UTF-8 text.

#include <cstddef>
#include <string>

namespace qelt2::widgets::property_grid {

struct LineEdit {
  std::string text;
  std::size_t cursor = 0;

  void reset(std::string initial = {});
  void insert(char32_t ch);
  // Each answers whether the text or the caret changed.
  bool backspace();
  bool delete_forward();
  bool left();
  bool right();
  void home() { cursor = 0; }
  void end() { cursor = text.size(); }
};

}  // namespace qelt2::widgets::property_grid
