#pragma once

#include <string>

#include "qelt2/core/color.h"
#include "qelt2/zss/value.h"

namespace qelt2::devtools {

// A declaration value as the Styles tab lists it ("#FF8800", "12px", "var(--bg)").
std::string format_style_value(const zss::StyleValue& value);

// The colour the Styles tab gives a value of this kind.
Color style_value_color(const zss::StyleValue& value);

}  // namespace qelt2::devtools
