#pragma once

#include <cstdint>
#include <string>

namespace qelt2::widget {

// The toolkit's key codes; the numeric value is the code the rest of the toolkit sees.
enum class KeyCode : std::uint32_t {
  A = 0, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0 = 26, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1 = 36, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape = 48, Enter, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Left = 58, Right, Up, Down, Shift, Ctrl, Alt, Meta, Space,
  Unknown = 67,
};

// A key: its code, and for Unknown the window system's own code of the key.
struct Key {
  KeyCode code = KeyCode::Unknown;
  std::uint32_t raw = 0;

  constexpr Key(KeyCode key) : code(key) {}  // implicit: keys read as their codes
  static constexpr Key unknown(std::uint32_t window_code) {
    Key key{KeyCode::Unknown};
    key.raw = window_code;
    return key;
  }
  bool operator==(const Key&) const = default;
};

// Debug text: the variant name, Unknown(42) for unmapped keys.
std::string debug_text(Key key);

}  // namespace qelt2::widget
