/*
 * Turns an input event into a short log text by testing its kind in turn; presses and releases add
 * their button, and a kind not tested for becomes "Other".
 */
#include "qelt2/devtools/event_description.h"

#include <fmt/format.h>

namespace qelt2::devtools {

using widget::InputEvent;

std::string event_description(const InputEvent& event) {
  if (const auto* down = event.as<InputEvent::MouseDown>()) return fmt::format("MouseDown({})", widget::debug_text(down->button));
  if (const auto* up = event.as<InputEvent::MouseUp>()) return fmt::format("MouseUp({})", widget::debug_text(up->button));
  if (event.is<InputEvent::KeyDown>()) return "KeyDown";
  if (event.is<InputEvent::KeyUp>()) return "KeyUp";
  return "Other";
}

}  // namespace qelt2::devtools
