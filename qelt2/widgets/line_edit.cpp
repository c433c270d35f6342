#include "qelt2/widgets/line_edit.h"

#include <algorithm>
#include <utility>

#include "qelt2/core/utf8.h"

namespace qelt2::widgets {

void LineEdit::reset(std::string initial) {
  text = std::move(initial);
  cursor = text.size();
  all_selected = false;
}

void LineEdit::select_all() {
  cursor = text.size();
  all_selected = !text.empty();
}

bool LineEdit::drop_selected() {
  if (!std::exchange(all_selected, false)) return false;
  text.clear();
  cursor = 0;
  return true;
}

void LineEdit::insert(char32_t ch) {
  drop_selected();
  std::string encoded;
  utf8::append(encoded, ch);
  text.insert(cursor, encoded);
  cursor += encoded.size();
}

bool LineEdit::backspace() {
  if (drop_selected()) return true;
  if (!left()) return false;
  delete_forward();
  return true;
}

bool LineEdit::delete_forward() {
  if (drop_selected()) return true;
  if (cursor >= text.size()) return false;
  text.erase(cursor, utf8::ceil_char_boundary(text, cursor + 1) - cursor);
  return true;
}

bool LineEdit::left() {
  all_selected = false;
  if (cursor == 0) return false;
  cursor = utf8::floor_char_boundary(text, cursor - 1);
  return true;
}

bool LineEdit::right() {
  all_selected = false;
  if (cursor >= text.size()) return false;
  cursor = utf8::ceil_char_boundary(text, cursor + 1);
  return true;
}

void LineEdit::home() {
  all_selected = false;
  cursor = 0;
}

void LineEdit::end() {
  all_selected = false;
  cursor = text.size();
}

void LineEdit::move_to(std::size_t at) {
  all_selected = false;
  cursor = utf8::floor_char_boundary(text, std::min(at, text.size()));
}

LineKey LineEdit::press(widget::KeyCode key, bool ctrl) {
  using widget::KeyCode;
  switch (key) {
    case KeyCode::Backspace: return backspace() ? LineKey::Edited : LineKey::Moved;
    case KeyCode::Delete: return delete_forward() ? LineKey::Edited : LineKey::Moved;
    case KeyCode::Left: left(); return LineKey::Moved;
    case KeyCode::Right: right(); return LineKey::Moved;
    case KeyCode::Home: home(); return LineKey::Moved;
    case KeyCode::End: end(); return LineKey::Moved;
    case KeyCode::A:
      if (!ctrl) return LineKey::Other;
      select_all();
      return LineKey::Moved;
    default: return LineKey::Other;
  }
}

}  // namespace qelt2::widgets
