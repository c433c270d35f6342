#include "qelt2/widgets/pickers/field_press.h"

namespace qelt2::widgets::pickers {

using widget::InputEvent;

std::optional<bool> handle_field_press(widgets::PressBehavior& press, const InputEvent& event, const Rect& field,
                                       widget::EventCtx& ctx, const std::function<void()>& toggle) {
  // Moves only keep the hover: the picker shows its own cursors over field and pop-up.
  if (event.is<InputEvent::MouseMove>()) {
    press.handle(event, field);
    return std::nullopt;
  }
  const widgets::PressResult result = press.handle(event, field, ctx);
  if (result.activated) {
    toggle();
    return true;
  }
  // A release ends a drag in the pop-up as well as a press on the field.
  if (!result.handled || event.is<InputEvent::MouseUp>()) return std::nullopt;
  return true;
}

}  // namespace qelt2::widgets::pickers
