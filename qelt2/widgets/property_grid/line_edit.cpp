/*
 * Edits a UTF-8 string at a byte caret that moves by whole characters, so an insertion or erasure
 * does not split an encoded one.
 */
#include "qelt2/widgets/property_grid/line_edit.h"

#include "qelt2/core/utf8.h"

namespace qelt2::widgets::property_grid {

void LineEdit::reset(std::string initial) {
  text = std::move(initial);
  cursor = text.size();
}

void LineEdit::insert(char32_t ch) {
  std::string encoded;
  utf8::append(encoded, ch);
  text.insert(cursor, encoded);
  cursor += encoded.size();
}

bool LineEdit::backspace() {
  // Stepping left first turns this into a forward delete; at offset 0 left() fails and the text
  // stays as it is.
  if (!left()) return false;
  delete_forward();
  return true;
}

bool LineEdit::delete_forward() {
  if (cursor >= text.size()) return false;
  text.erase(cursor, utf8::ceil_char_boundary(text, cursor + 1) - cursor);
  return true;
}

bool LineEdit::left() {
  if (cursor == 0) return false;
  cursor = utf8::floor_char_boundary(text, cursor - 1);
  return true;
}

bool LineEdit::right() {
  if (cursor >= text.size()) return false;
  cursor = utf8::ceil_char_boundary(text, cursor + 1);
  return true;
}

}  // namespace qelt2::widgets::property_grid
