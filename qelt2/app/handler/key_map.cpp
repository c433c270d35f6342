/*
 * Turns SDL scancodes into toolkit keys, by arithmetic for letters, the digits 1 to 9 and F1 to
 * F12, and by a linear search of a small table for named keys. Scancodes name physical positions,
 * so the result does not follow the user's keyboard layout.
 */
#include "qelt2/app/handler/key_map.h"

#include <array>
#include <utility>

namespace qelt2::app::handler {
namespace {

using widget::KeyCode;

// Left and right modifiers share one KeyCode, so the side is lost here. The size must match the
// entries: a larger one would add zeroed pairs, and SDL_SCANCODE_UNKNOWN, which is 0, would then
// match one of them.
constexpr std::array<std::pair<SDL_Scancode, KeyCode>, 23> kNamedKeys{{
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},   {SDL_SCANCODE_RETURN, KeyCode::Enter},
    {SDL_SCANCODE_TAB, KeyCode::Tab},         {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},   {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},       {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},   {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_LEFT, KeyCode::Left},       {SDL_SCANCODE_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_UP, KeyCode::Up},           {SDL_SCANCODE_DOWN, KeyCode::Down},
    {SDL_SCANCODE_SPACE, KeyCode::Space},     {SDL_SCANCODE_LSHIFT, KeyCode::Shift},
    {SDL_SCANCODE_RSHIFT, KeyCode::Shift},    {SDL_SCANCODE_LCTRL, KeyCode::Ctrl},
    {SDL_SCANCODE_RCTRL, KeyCode::Ctrl},      {SDL_SCANCODE_LALT, KeyCode::Alt},
    {SDL_SCANCODE_RALT, KeyCode::Alt},        {SDL_SCANCODE_LGUI, KeyCode::Meta},
    {SDL_SCANCODE_RGUI, KeyCode::Meta},
}};

// Needs KeyCode to list its range in SDL's order without gaps: SDL_SCANCODE_C lies 2 past A, so it
// becomes the value of KeyCode::A plus 2.
KeyCode offset_from(KeyCode first, SDL_Scancode code, SDL_Scancode first_code) {
  return static_cast<KeyCode>(static_cast<std::uint32_t>(first) + (code - first_code));
}

}  // namespace

widget::Key map_key_code(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset_from(KeyCode::A, code, SDL_SCANCODE_A);
  // SDL numbers the digit row 1..9, then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset_from(KeyCode::Num1, code, SDL_SCANCODE_1);
  if (code == SDL_SCANCODE_0) return KeyCode::Num0;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset_from(KeyCode::F1, code, SDL_SCANCODE_F1);
  for (const auto& [sdl, key] : kNamedKeys) {
    if (sdl == code) return key;
  }
  return widget::Key::unknown(static_cast<std::uint32_t>(code));
}

}  // namespace qelt2::app::handler
