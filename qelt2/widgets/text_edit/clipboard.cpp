/*
 * Moves text from an editor's selection to the clipboard and from the clipboard to a one-line
 * editor, answering false or nullopt when there is nothing to move.
 */
#include "qelt2/widgets/text_edit/clipboard.h"

#include <algorithm>

namespace qelt2::widgets::text_edit {

bool copy_selection(std::string_view text, std::size_t caret, const Selection& selection, widget::EventCtx& ctx) {
  const std::optional<std::string_view> selected = selection.selected_text(text, caret);
  if (!selected) return false;
  ctx.set_clipboard_text(*selected);
  return true;
}

std::optional<std::string> pasted_line(const widget::EventCtx& ctx) {
  std::optional<std::string> text = ctx.clipboard_text();
  if (!text) return std::nullopt;
  // "a\r\nb" comes out as "a b": one space, since the carriage return is erased, not replaced.
  std::replace(text->begin(), text->end(), '\n', ' ');
  std::erase(*text, '\r');
  return text;
}

}  // namespace qelt2::widgets::text_edit
