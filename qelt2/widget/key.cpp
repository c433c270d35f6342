/*
 * Turns a key into its debug name by using the key code as an index into a table.
 */
#include "qelt2/widget/key.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

namespace qelt2::widget {
namespace {

// The order must match KeyCode, whose values run without gaps from A at 0 to Space at 66. Unknown
// is 67, the table's size, so it has no entry.
constexpr std::array<std::string_view, 67> kKeyNames = {
    "A",      "B",     "C",   "D",         "E",      "F",      "G",    "H",   "I",      "J",        "K",
    "L",      "M",     "N",   "O",         "P",      "Q",      "R",    "S",   "T",      "U",        "V",
    "W",      "X",     "Y",   "Z",         "Num0",   "Num1",   "Num2", "Num3", "Num4",  "Num5",     "Num6",
    "Num7",   "Num8",  "Num9", "F1",       "F2",     "F3",     "F4",   "F5",  "F6",     "F7",       "F8",
    "F9",     "F10",   "F11", "F12",       "Escape", "Enter",  "Tab",  "Backspace", "Delete", "Insert", "Home",
    "End",    "PageUp", "PageDown", "Left", "Right", "Up",     "Down", "Shift", "Ctrl", "Alt",     "Meta",
    "Space",
};

}  // namespace

std::string debug_text(Key key) {
  const auto code = static_cast<std::uint32_t>(key.code);
  // F1 is 36 and finds "F1"; Unknown fails the bound and prints the raw window code.
  if (code < kKeyNames.size()) return std::string(kKeyNames[code]);
  return fmt::format("Unknown({})", key.raw);
}

}  // namespace qelt2::widget
