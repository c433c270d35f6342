/*
 * Translates SDL's input structures into the toolkit's own events and values, and sets the system
 * pointer shape. Most functions here are pure conversions; take_key_text also removes an event
 * from SDL's queue, and set_cursor_shape keeps its cursors and the current icon in function
 * statics, so the order of calls matters for those two.
 */
#include "qelt2/app/handler/sdl_input.h"

#include <SDL.h>

#include <array>

#include "qelt2/core/utf8.h"

namespace qelt2::app::handler {
namespace {

constexpr float kWheelLine = 40.0f;

// By CursorIcon value; SDL has no grab shapes: the hand and the four-way arrow stand in.
constexpr std::array<SDL_SystemCursor, 18> kCursorShapes{
    SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_HAND,
    SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_NO,       SDL_SYSTEM_CURSOR_CROSSHAIR,
    SDL_SYSTEM_CURSOR_SIZEWE,   SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW,
    SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZEWE,
    SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZEWE,
};

}  // namespace

// SDL_Event is a union, so the id has to be read from the member that matches the type. A new
// event type needs its own case, or it counts as belonging to no window.
std::optional<std::uint32_t> event_window_id(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_TEXTEDITING:
      return event.edit.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return event.tfinger.windowID;
    default:
      return std::nullopt;
  }
}

widget::MouseButton button_of(std::uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_RIGHT) return widget::MouseButtonKind::Right;
  if (sdl_button == SDL_BUTTON_MIDDLE) return widget::MouseButtonKind::Middle;
  return widget::MouseButtonKind::Left;
}

// Each KMOD mask covers both the left and the right key, so either side sets the flag.
widget::Modifiers modifiers_of(std::uint16_t sdl_mod) {
  return {.shift = (sdl_mod & KMOD_SHIFT) != 0,
          .ctrl = (sdl_mod & KMOD_CTRL) != 0,
          .alt = (sdl_mod & KMOD_ALT) != 0,
          .meta = (sdl_mod & KMOD_GUI) != 0};
}

bool is_control_char(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::u32string typed_chars(std::string_view committed) {
  std::u32string chars;
  for (std::size_t offset = 0; offset < committed.size();) {
    // decode_at moves offset past the code point it read; the loop has no other step forward.
    const char32_t c = utf8::decode_at(committed, offset);
    if (!is_control_char(c)) chars.push_back(c);
  }
  return chars;
}

std::optional<std::string> take_key_text(std::uint32_t window_id) {
  SDL_Event text;
  // Only the event right behind the key is its text: a later one belongs to a later key, and
  // taking it here would deliver it before this key (a Backspace would then erase it).
  if (SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || text.type != SDL_TEXTINPUT ||
      text.text.windowID != window_id) {
    return std::nullopt;
  }
  // The peek above showed a text event at the head of the queue, so asking for the first
  // SDL_TEXTINPUT removes that same event.
  SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  return std::string(text.text.text);
}

widget::InputEvent wheel_event(const SDL_MouseWheelEvent& wheel, Point position) {
  // SDL reports flipped scrolling with reversed signs; multiplying by -1 restores the usual
  // direction. Half a line up gives 0.5 × 40 = 20 pixels, and a flipped -0.5 gives 20 as well.
  const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  return widget::InputEvent{
      widget::InputEvent::MouseWheel{wheel.preciseY * kWheelLine * sign, wheel.preciseX * kWheelLine * sign, position}};
}

void set_cursor_shape(CursorIcon icon) {
  static std::array<SDL_Cursor*, kCursorShapes.size()> cursors{};
  // The window library has one cursor for all windows.
  static std::optional<CursorIcon> current;
  const auto index = static_cast<std::size_t>(icon);
  // The bound check guards both arrays, which share one length, against an icon value without a
  // shape. Repeated requests for the current icon end here, so calling this on every pointer move
  // is cheap.
  if (index >= cursors.size() || current == icon) return;
  current = icon;
  if (!cursors[index]) cursors[index] = SDL_CreateSystemCursor(kCursorShapes[index]);
  if (cursors[index]) SDL_SetCursor(cursors[index]);
}

}  // namespace qelt2::app::handler
