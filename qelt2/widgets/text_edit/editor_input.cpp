/*
 * Sorts input events by whether they carry text for an editor, and hands the focus back through
 * requests left in the event context.
 */
#include "qelt2/widgets/text_edit/editor_input.h"

#include "qelt2/widgets/typed_char.h"

namespace qelt2::widgets::text_edit {

using widget::InputEvent;

std::optional<std::string> typed_text(const InputEvent& event) {
  if (const auto* ch = event.as<InputEvent::CharInput>()) {
    if (!is_typed_char(ch->ch)) return std::nullopt;
    return utf8_of(ch->ch);
  }
  // A commit passes unfiltered, so an empty one gives an empty string, which callers must not
  // mistake for nullopt.
  if (const auto* commit = event.as<InputEvent::ImeCommit>()) return commit->text;
  return std::nullopt;
}

bool is_typing(const InputEvent& event) {
  return event.is<InputEvent::CharInput>() || event.is<InputEvent::ImePreedit>() || event.is<InputEvent::ImeCommit>() ||
         event.is<InputEvent::ImeReplace>() || event.is<InputEvent::ImeEnabled>() || event.is<InputEvent::ImeDisabled>();
}

void release_focus(widget::EventCtx& ctx) {
  ctx.release_focus = true;
  ctx.ime = widget::ImeRequest{.enable = false};
}

}  // namespace qelt2::widgets::text_edit
