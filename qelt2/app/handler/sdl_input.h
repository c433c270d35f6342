#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/geometry.h"
#include "qelt2/widget/input_event.h"

union SDL_Event;
struct SDL_MouseWheelEvent;

namespace qelt2::app::handler {

// The window an input or window event belongs to; none for events of no window.
std::optional<std::uint32_t> event_window_id(const SDL_Event& event);

// Right and middle keep their names; every other button (back, forward, extra) is Left.
widget::MouseButton button_of(std::uint8_t sdl_button);

// The four flags of an SDL modifier state.
widget::Modifiers modifiers_of(std::uint16_t sdl_mod);

// Code points below 0x20 and 0x7F..0x9F never arrive as typed characters.
bool is_control_char(char32_t c);

// The typed characters of committed text, control characters left out.
std::u32string typed_chars(std::string_view committed);

// SDL queues a key's committed text right after the key: takes it from the queue when it is
// there and belongs to the same window, so the characters can go before the key.
std::optional<std::string> take_key_text(std::uint32_t window_id);

// A wheel step in lines: 40 logical pixels per line, at the last pointer position.
widget::InputEvent wheel_event(const SDL_MouseWheelEvent& wheel, Point position);

// Sets the pointer shape, shared by all windows, when it differs from the one set last; the
// system cursors are made once and kept.
void set_cursor_shape(CursorIcon icon);

}  // namespace qelt2::app::handler
