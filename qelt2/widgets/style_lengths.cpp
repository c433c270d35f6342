/*
 * Resolves optional styled lengths to pixels and picks colours with a fallback. The requests and
 * limits go through resolve_request, which keeps "no value" apart from 0; resolve_length adds the
 * rule for measuring on top.
 */
#include "qelt2/widgets/style_lengths.h"

#include <cmath>

namespace qelt2::widgets {

std::optional<float> resolve_request(const std::optional<zss::StyleSize>& size, float base) {
  if (!size) return std::nullopt;
  if (size->unit == zss::LengthUnit::Px) return size->value;
  if (!std::isfinite(base)) return std::nullopt;
  // 25 percent of a base of 400 gives 100.
  return size->value * base / 100.0f;
}

std::optional<float> resolve_length(const std::optional<zss::StyleSize>& size, float base) {
  // An unset size must leave here, or value_or below would turn it into 0 as well.
  if (!size) return std::nullopt;
  return resolve_request(size, base).value_or(0.0f);
}

widget::tree::layout::SizeRequest size_request_of(const zss::StyleFields& fields, float available_width,
                                                  float available_height) {
  return {resolve_request(fields.width, available_width), resolve_request(fields.height, available_height)};
}

widget::tree::layout::SizeLimits size_limits_of(const zss::StyleFields& fields, float available_width,
                                                float available_height) {
  return {resolve_request(fields.min_width, available_width), resolve_request(fields.max_width, available_width),
          resolve_request(fields.min_height, available_height), resolve_request(fields.max_height, available_height)};
}

Color color_or(const std::optional<Color>& color, std::string_view hex) {
  // The hexadecimal text is parsed only when no colour is set.
  return color ? *color : Color::from_hex(hex);
}

}  // namespace qelt2::widgets
