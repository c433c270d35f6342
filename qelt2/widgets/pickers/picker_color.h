#pragma once

// The colour a colour picker edits: four sRGB bytes, read and written as hexadecimal text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/color.h"

namespace qelt2::widgets::pickers {

struct PickerColor {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const PickerColor&) const = default;
};

// "#RRGGBB" or "RRGGBBAA" (any number of leading "#"); none for any other form.
std::optional<PickerColor> parse_hex(std::string_view text);
// "#RRGGBB" in upper case; the alpha is not shown.
std::string format_hex(const PickerColor& color);
// The colour in linear light, as the display list draws it.
Color to_linear(const PickerColor& color);

}  // namespace qelt2::widgets::pickers
