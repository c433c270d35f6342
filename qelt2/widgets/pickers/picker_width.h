#pragma once

// How wide a picker's field is: fixed pixels, a share of the available width, or automatic.

#include <cstdint>
#include <optional>

#include "qelt2/zss/computed_style.h"

namespace qelt2::widgets::pickers {

struct PickerWidth {
  enum class Kind : std::uint32_t { Pixels = 0, Percent = 1, Auto = 2 };
  Kind kind = Kind::Auto;
  float value = 0;
  bool operator==(const PickerWidth&) const = default;
};

// The field width within `max_width`; a share of an unbounded width is 0, and automatic is
// what the picker gives as `automatic`.
float field_width(const PickerWidth& setting, float max_width, float automatic);

// A styled "width" in pixels or percent replaces the setting; other units leave it.
PickerWidth styled_width(const std::optional<zss::StyleSize>& style, const PickerWidth& setting);

}  // namespace qelt2::widgets::pickers
