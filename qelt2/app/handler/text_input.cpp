#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "qelt2/widget/input_event.h"

// The input method follows the focused editor: switched on over its text area when it gains
// the focus, off when it lets go.

namespace qelt2::app::handler {
namespace {

int rounded(float value) { return static_cast<int>(std::lround(value)); }

// Ends any composition and closes the candidate window. Plain key text stays on: widgets that
// are no editors (a spin box's inline editor, keys offered to the whole tree) still take it.
void reset_input_method() {
  SDL_StopTextInput();
  SDL_StartTextInput();
}

}  // namespace

void AppHandler::apply_input_requests() {
  widget::tree::InputState& input = tree->input();
  if (std::exchange(input.repaint, false)) request_redraw();
  if (!input.focused && focus_order.current()) {
    focus_order.current_index.reset();
    a11y_dirty = true;
  }
  const std::optional<widget::ImeRequest> request = std::exchange(input.ime_request, std::nullopt);
  if (!request) return;
  if (!request->enable) {
    reset_input_method();
    dispatch(widget::InputEvent{widget::InputEvent::ImeDisabled{}});
    return;
  }
  SDL_Rect area{rounded(request->area.x), rounded(request->area.y), rounded(request->area.width),
                rounded(request->area.height)};
  SDL_SetTextInputRect(&area);
  // The window library has no hint for secrets: a secret's editor starts without composition.
  if (!request->prediction) reset_input_method();
  SDL_StartTextInput();
  dispatch(widget::InputEvent{widget::InputEvent::ImeEnabled{}});
}

}  // namespace qelt2::app::handler
