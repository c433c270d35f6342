/*
 * Turns SDL events into widget input events and sends them into the widget tree. Keys, wheel,
 * buttons and pointer moves are offered to the devtools first, and what those take goes no
 * further. After each dispatch the requests that widgets left in the tree are applied. Pointer
 * moves and touches store the position that later wheel and button events use, so a button event's
 * own coordinates are not read.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include "qelt2/app/current_window.h"
#include "qelt2/app/handler/key_map.h"
#include "qelt2/app/handler/sdl_input.h"
#include "qelt2/core/utf8.h"
#include "qelt2/widget/input_event.h"

namespace qelt2::app::handler {
namespace {

using widget::InputEvent;
using widget::MouseButton;
using widget::MouseButtonKind;

// The byte offset of the character at `chars` in UTF-8 text (the end when beyond it).
std::uint64_t byte_offset(std::string_view text, int chars) {
  // In "éa", character 1 starts at byte 2, because é takes two bytes.
  std::size_t offset = 0;
  for (int i = 0; i < chars && offset < text.size(); ++i) utf8::decode_at(text, offset);
  return offset;
}

}  // namespace

// Without a root nothing is delivered and the answer is false, but pending requests are still
// applied.
bool AppHandler::dispatch(const InputEvent& event) {
  const bool handled = root && tree->dispatch_event(*root, event);
  apply_input_requests();
  return handled;
}

void AppHandler::update_modifiers(std::uint16_t mod) { tree->input().modifiers = modifiers_of(mod); }

void AppHandler::key_down(const SDL_Event& event, EventLoop& loop) {
  update_modifiers(event.key.keysym.mod);
  if (devtools_key(event)) return;
  const SDL_Scancode code = event.key.keysym.scancode;
  if (code == SDL_SCANCODE_AC_BACK) {
    // Back leaves the program only when no widget handles it.
    if (!dispatch(InputEvent{InputEvent::BackPressed{}})) loop.exit();
    return;
  }
  if (code == SDL_SCANCODE_F11) {
    if (window) toggle_fullscreen();
    request_redraw();
    return;
  }
  if (code == SDL_SCANCODE_TAB) {
    move_focus((event.key.keysym.mod & KMOD_SHIFT) != 0);
    return;
  }
  // The characters go before the key.
  if (std::optional<std::string> text = take_key_text(event.key.windowID)) {
    for (const char32_t c : typed_chars(*text)) dispatch(InputEvent{InputEvent::CharInput{c}});
    request_redraw();
  }
  // Comes after the characters because a key with no known scancode can still carry text.
  if (code == SDL_SCANCODE_UNKNOWN) return;
  if (dispatch_logged(InputEvent{InputEvent::KeyDown{map_key_code(code)}})) request_redraw();
}

void AppHandler::key_up(const SDL_Event& event) {
  update_modifiers(event.key.keysym.mod);
  const SDL_Scancode code = event.key.keysym.scancode;
  if (code == SDL_SCANCODE_UNKNOWN) return;
  if (dispatch_logged(InputEvent{InputEvent::KeyUp{map_key_code(code)}})) request_redraw();
}

void AppHandler::text_editing(const SDL_Event& event) {
  std::string text(event.edit.text);
  InputEvent::ImePreedit preedit{text, std::nullopt};
  if (!text.empty()) {
    // SDL counts characters while the preedit cursor is a pair of byte offsets: start 1, length 1
    // in "éa" gives 2 and 3. Empty text carries no cursor.
    preedit.cursor = std::pair{byte_offset(text, event.edit.start), byte_offset(text, event.edit.start + event.edit.length)};
  }
  dispatch(InputEvent{std::move(preedit)});
  request_redraw();
}

void AppHandler::text_committed(const SDL_Event& event) {
  dispatch(InputEvent{InputEvent::ImeCommit{event.text.text}});
  request_redraw();
}

void AppHandler::pointer_moved(Point position) {
  cursor_pos = position;
  if (!root || devtools_pointer_move(position)) return;
  if (dispatch_move(InputEvent{InputEvent::MouseMove{cursor_pos}})) request_redraw();
  if (tree->input().drag) {
    // The drag's position is updated before its targets hear of the move.
    tree->input().drag->current = cursor_pos;
    tree->send_to_drop_targets(InputEvent{InputEvent::DragMove{cursor_pos, tree->input().drag->data}});
    request_redraw();
  }
  apply_cursor_request();
}

void AppHandler::pointer_left() {
  if (!root) return;
  // A move to (-1, -1) stands for leaving. The stored position stays at the last real one.
  dispatch(InputEvent{InputEvent::MouseMove{Point{-1, -1}}});
  request_redraw();
}

void AppHandler::wheel(const SDL_Event& event) {
  if (devtools_wheel(event)) return;
  if (dispatch(wheel_event(event.wheel, cursor_pos))) request_redraw();
}

void AppHandler::button_pressed(const SDL_Event& event, EventLoop& loop) {
  if (devtools_button(event, true)) return;
  const MouseButton button = button_of(event.button.button);
  focus_at_point(cursor_pos);
  // The second press of a pair arrives as DoubleClick alone, without a MouseDown.
  if (clicks.press(event.button.timestamp, cursor_pos)) {
    dispatch(InputEvent{InputEvent::DoubleClick{button, cursor_pos}});
  } else {
    dispatch_logged(InputEvent{InputEvent::MouseDown{button, cursor_pos}});
  }
  request_redraw();
  apply_window_requests(loop);
}

void AppHandler::button_released(const SDL_Event& event, EventLoop& loop) {
  if (devtools_button(event, false)) return;
  if (tree->input().drag) {
    // The drag is reset last, since Drop still reads its data. No MouseUp follows.
    tree->send_to_drop_targets(InputEvent{InputEvent::Drop{cursor_pos, tree->input().drag->data}});
    dispatch(InputEvent{InputEvent::DragEnd{false}});
    tree->input().drag.reset();
    request_redraw();
  } else if (dispatch_logged(InputEvent{InputEvent::MouseUp{button_of(event.button.button), cursor_pos}})) {
    request_redraw();
  }
  apply_window_requests(loop);
}

void AppHandler::touch(const SDL_Event& event) {
  const widget::tree::layout::Size logical = logical_size();
  // SDL gives finger positions as fractions of the window: 0.5 across a width of 800 is 400.
  const Point position{event.tfinger.x * logical.width, event.tfinger.y * logical.height};
  const auto id = static_cast<std::uint64_t>(event.tfinger.fingerId);
  switch (event.type) {
    case SDL_FINGERDOWN:
      cursor_pos = position;
      focus_at_point(position);
      dispatch(InputEvent{InputEvent::TouchStart{id, position}});
      // A finger also acts as the left button for widgets that know only the mouse. It bypasses
      // the click counter, so touches make no DoubleClick.
      dispatch(InputEvent{InputEvent::MouseDown{MouseButtonKind::Left, position}});
      break;
    case SDL_FINGERMOTION:
      cursor_pos = position;
      dispatch(InputEvent{InputEvent::TouchMove{id, position}});
      break;
    default:
      dispatch(InputEvent{InputEvent::TouchEnd{id, position}});
      dispatch(InputEvent{InputEvent::MouseUp{MouseButtonKind::Left, position}});
      break;
  }
  request_redraw();
}

}  // namespace qelt2::app::handler
