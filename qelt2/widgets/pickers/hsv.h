#pragma once

// Hue, saturation and value of the colour picker, converted to and from its sRGB bytes.

#include "qelt2/widgets/pickers/picker_color.h"

namespace qelt2::widgets::pickers {

struct Hsv {
  float hue = 0;         // degrees, 0 to 360
  float saturation = 0;  // 0 to 1
  float value = 0;       // 0 to 1
  bool operator==(const Hsv&) const = default;
};

// Grey has hue 0 and saturation 0; the alpha is ignored.
Hsv rgb_to_hsv(const PickerColor& color);
// The opaque colour of the HSV triple.
PickerColor hsv_to_rgb(const Hsv& hsv);

}  // namespace qelt2::widgets::pickers
