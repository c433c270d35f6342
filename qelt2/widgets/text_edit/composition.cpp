/*
 * Holds an input method's unfinished text beside the editor's own string and splices it in only on
 * a copy made for drawing.
 */
#include "qelt2/widgets/text_edit/composition.h"

namespace qelt2::widgets::text_edit {

using widget::InputEvent;

bool Composition::take(const InputEvent& event, bool secret) {
  if (const auto* preedit = event.as<InputEvent::ImePreedit>()) {
    if (preedit->text.empty() || secret) {
      preedit_.reset();
    } else {
      preedit_ = preedit->text;
    }
    return true;
  }
  return event.is<InputEvent::ImeEnabled>() || event.is<InputEvent::ImeDisabled>();
}

std::string Composition::shown(std::string_view text, std::size_t caret) const {
  std::string out(text);
  // `caret` must not exceed the text's size, or insert throws; "ab" with "x" at 1 shows "axb".
  if (preedit_) out.insert(caret, *preedit_);
  return out;
}

}  // namespace qelt2::widgets::text_edit
