#pragma once

// The clipboard as every text editor uses it: what Ctrl+C and Ctrl+X put on it and what a
// one-line editor takes from it.

#include <cstddef>
#include <optional>
#include <string>

#include "qelt2/widget/event_ctx.h"
#include "qelt2/widgets/text_edit/selection.h"

namespace qelt2::widgets::text_edit {

// Puts the selected text on the clipboard; false when nothing is selected.
bool copy_selection(std::string_view text, std::size_t caret, const Selection& selection, widget::EventCtx& ctx);

// The clipboard's text for a one-line editor: line breaks become spaces.
std::optional<std::string> pasted_line(const widget::EventCtx& ctx);

}  // namespace qelt2::widgets::text_edit
