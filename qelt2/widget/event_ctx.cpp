/*
 * Gives handlers clipboard access in which a missing clipboard and a failed read both end as an
 * empty optional.
 */
#include "qelt2/widget/event_ctx.h"

namespace qelt2::widget {

void EventCtx::set_clipboard_text(std::string_view text) const {
  if (clipboard) (void)clipboard->set_text(text);
}

std::optional<std::string> EventCtx::clipboard_text() const {
  if (!clipboard) return std::nullopt;
  expected<std::string, std::string> text = clipboard->text();
  if (!text) return std::nullopt;
  return std::move(*text);
}

}  // namespace qelt2::widget
