#pragma once

#include <optional>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/widget/tree/layout/size_request.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets {

// A styled length as a size request or limit: px as written, a percentage of a finite base;
// a percentage of an unbounded base is no value.
std::optional<float> resolve_request(const std::optional<zss::StyleSize>& size, float base);
// The same inside a measure, where a percentage of an unbounded base counts as 0.
std::optional<float> resolve_length(const std::optional<zss::StyleSize>& size, float base);

// "width" and "height" of the fields, resolved against the available size.
widget::tree::layout::SizeRequest size_request_of(const zss::StyleFields& fields, float available_width,
                                                  float available_height);
// "min-width", "max-width", "min-height" and "max-height", resolved the same way.
widget::tree::layout::SizeLimits size_limits_of(const zss::StyleFields& fields, float available_width,
                                                float available_height);

// The styled colour, else the built-in default written as hexadecimal text.
Color color_or(const std::optional<Color>& color, std::string_view hex);

// The smaller of two sizes where the second may be unbounded; a NaN side gives the other.
inline float at_most(float value, float limit) { return value < limit || !(limit == limit) ? value : limit; }

}  // namespace qelt2::widgets
