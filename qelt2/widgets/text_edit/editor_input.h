#pragma once

// What the text editors share around their events: the text an event types in, and letting go
// of the focus from the keyboard.

#include <optional>
#include <string>

#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"

namespace qelt2::widgets::text_edit {

// A typed character (controls are not) or an input method's commit; none for other events.
std::optional<std::string> typed_text(const widget::InputEvent& event);

// A typed character or any of the input method's events: what an editor's line takes.
bool is_typing(const widget::InputEvent& event);

// The tree and the input method learn of it too, or typing would still arrive at the editor.
void release_focus(widget::EventCtx& ctx);

}  // namespace qelt2::widgets::text_edit
