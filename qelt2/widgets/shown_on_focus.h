#pragma once

// A control that gains the keyboard focus asks its nearest scroll container to show it, so a
// control reached by Tab below a scrolled form's edge comes into sight.

#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"

namespace qelt2::widgets {

inline void show_on_focus(const widget::InputEvent& event, widget::EventCtx& ctx) {
  if (event.is<widget::InputEvent::FocusGained>()) ctx.scroll_into_view = true;
}

}  // namespace qelt2::widgets
