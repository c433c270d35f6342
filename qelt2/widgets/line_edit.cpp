#include "qelt2/widgets/line_edit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "qelt2/core/utf8.h"
#include "qelt2/widgets/text_edit/clipboard.h"
#include "qelt2/widgets/text_edit/editor_input.h"

namespace qelt2::widgets {

void LineEdit::reset(std::string initial) {
  text = std::move(initial);
  cursor = text.size();
  selection.clear();
  composition.end();
}

void LineEdit::select_all() { cursor = selection.select_all(text); }

bool LineEdit::type(char32_t ch) {
  if (!rules.accepts(ch)) return false;
  const std::string encoded = utf8_of(ch);
  const auto [start, end] = selected();
  if (text.size() - (end - start) + encoded.size() > rules.max_bytes) return false;
  selection.replace(text, cursor, encoded);
  return true;
}

bool LineEdit::backspace() { return selection.erase(text, cursor, true); }

bool LineEdit::delete_forward() { return selection.erase(text, cursor, false); }

void LineEdit::move_caret(std::size_t to, bool extend) {
  selection.extend_or_clear(cursor, extend);
  cursor = to;
}

bool LineEdit::left(bool extend) {
  const std::size_t was = cursor;
  move_caret(selection.step(text, cursor, true, extend), extend);
  return cursor != was;
}

bool LineEdit::right(bool extend) {
  const std::size_t was = cursor;
  move_caret(selection.step(text, cursor, false, extend), extend);
  return cursor != was;
}

void LineEdit::home(bool extend) { move_caret(0, extend); }

void LineEdit::end(bool extend) { move_caret(text.size(), extend); }

void LineEdit::move_to(std::size_t at) { move_caret(utf8::floor_char_boundary(text, std::min(at, text.size())), false); }

bool LineEdit::type_all(std::string_view typed) {
  bool taken = false;
  for (std::size_t at = 0; at < typed.size();) taken |= type(utf8::decode_at(typed, at));
  return taken;
}

LineKey LineEdit::input(const widget::InputEvent& event) {
  if (composition.take(event)) return LineKey::Moved;
  if (const auto* replace = event.as<widget::InputEvent::ImeReplace>()) {
    const std::string was = text;
    reset();
    type_all(replace->text);
    return text != was ? LineKey::Edited : LineKey::Moved;
  }
  const std::optional<std::string> typed = text_edit::typed_text(event);
  if (!typed) return LineKey::Other;
  const bool composed = composition.preedit().has_value();
  composition.end();
  if (type_all(*typed)) return LineKey::Edited;
  return composed ? LineKey::Moved : LineKey::Other;
}

LineKey LineEdit::press(widget::KeyCode key, widget::EventCtx& ctx) {
  using widget::KeyCode;
  const auto edited = [](bool changed) { return changed ? LineKey::Edited : LineKey::Moved; };
  const bool shift = ctx.modifiers.shift;
  if (ctx.modifiers.ctrl) {
    switch (key) {
      case KeyCode::A: select_all(); return LineKey::Moved;
      case KeyCode::C: text_edit::copy_selection(text, cursor, selection, ctx); return LineKey::Moved;
      case KeyCode::X:
        return edited(text_edit::copy_selection(text, cursor, selection, ctx) && selection.delete_selected(text, cursor));
      case KeyCode::V: {
        const std::optional<std::string> pasted = text_edit::pasted_line(ctx);
        return edited(pasted && type_all(*pasted));
      }
      default: break;
    }
  }
  if (key == KeyCode::Backspace) return edited(backspace());
  if (!rules.caret_keys) return LineKey::Other;
  switch (key) {
    case KeyCode::Delete: return edited(delete_forward());
    case KeyCode::Left: left(shift); return LineKey::Moved;
    case KeyCode::Right: right(shift); return LineKey::Moved;
    case KeyCode::Home: home(shift); return LineKey::Moved;
    case KeyCode::End: end(shift); return LineKey::Moved;
    default: return LineKey::Other;
  }
}

}  // namespace qelt2::widgets
