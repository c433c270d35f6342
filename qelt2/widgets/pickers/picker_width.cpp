/*
 * Works out a picker's field width: styled_width first lets the style override the picker's
 * setting, then field_width turns the result into pixels and limits it to the space available.
 */
#include "qelt2/widgets/pickers/picker_width.h"

#include <cmath>

#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::pickers {

float field_width(const PickerWidth& setting, float max_width, float automatic) {
  float preferred = automatic;
  if (setting.kind == PickerWidth::Kind::Pixels) preferred = setting.value;
  if (setting.kind == PickerWidth::Kind::Percent) {
    // 50 percent of 300 gives 150; an infinite width has no usable share, and infinity times 0
    // would even be NaN.
    preferred = std::isfinite(max_width) ? max_width * setting.value / 100 : 0;
  }
  return at_most(preferred, max_width);
}

PickerWidth styled_width(const std::optional<zss::StyleSize>& style, const PickerWidth& setting) {
  if (!style) return setting;
  if (style->unit == zss::LengthUnit::Px) return {PickerWidth::Kind::Pixels, style->value};
  if (style->unit == zss::LengthUnit::Percent) return {PickerWidth::Kind::Percent, style->value};
  return setting;
}

}  // namespace qelt2::widgets::pickers
