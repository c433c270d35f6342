/*
 * Edits one line of UTF-8 text at a caret held as a byte offset. Typed text passes character by
 * character through the rules, while keys pass through tiers that each rule set cuts off at its
 * own level.
 */
#include "qelt2/widgets/line_edit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "qelt2/core/utf8.h"
#include "qelt2/widgets/text_edit/editor_input.h"
#include "qelt2/widgets/text_edit/selection.h"

namespace qelt2::widgets {

void LineEdit::reset(std::string initial) {
  text = std::move(initial);
  cursor = text.size();
}

bool LineEdit::type(char32_t ch) {
  if (!rules.accepts(ch)) return false;
  const std::string encoded = utf8_of(ch);
  // The limit is in bytes: with 3 bytes present and a limit of 4, a two-byte letter is refused.
  if (text.size() + encoded.size() > rules.max_bytes) return false;
  text_edit::Selection{}.replace(text, cursor, encoded);
  return true;
}

bool LineEdit::backspace() { return text_edit::Selection{}.erase(text, cursor, true); }

bool LineEdit::delete_forward() { return text_edit::Selection{}.erase(text, cursor, false); }

// Clamped first, then moved back to a boundary: offset 3 in two two-byte letters gives 2.
void LineEdit::move_to(std::size_t at) { cursor = utf8::floor_char_boundary(text, std::min(at, text.size())); }

LineKey LineEdit::input(const widget::InputEvent& event) {
  const std::optional<std::string> typed = text_edit::typed_text(event);
  if (!typed) return LineKey::Other;
  bool taken = false;
  // decode_at advances the offset. The |= does not short-circuit, so characters after a refused
  // one are still tried.
  for (std::size_t at = 0; at < typed->size();) taken |= type(utf8::decode_at(*typed, at));
  return taken ? LineKey::Edited : LineKey::Other;
}

LineKey LineEdit::press(widget::KeyCode key) {
  using widget::KeyCode;
  // A deletion that finds nothing still answers Moved, so the caller sees the key as taken.
  const auto edited = [](bool changed) { return changed ? LineKey::Edited : LineKey::Moved; };
  if (key == KeyCode::Backspace) return edited(backspace());
  if (rules.keys == LineKeys::Backspace) return LineKey::Other;
  switch (key) {
    case KeyCode::Left: cursor = text_edit::Selection{}.step(text, cursor, true, false); return LineKey::Moved;
    case KeyCode::Right: cursor = text_edit::Selection{}.step(text, cursor, false, false); return LineKey::Moved;
    default: break;
  }
  if (rules.keys == LineKeys::Arrows) return LineKey::Other;
  switch (key) {
    case KeyCode::Delete: return edited(delete_forward());
    case KeyCode::Home: cursor = 0; return LineKey::Moved;
    case KeyCode::End: cursor = text.size(); return LineKey::Moved;
    default: return LineKey::Other;
  }
}

}  // namespace qelt2::widgets
