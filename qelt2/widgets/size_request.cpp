/*
 * Converts style sizes to size requests and resolves those through resolve_length.
 */
#include "qelt2/widgets/size_request.h"

#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets {

SizeSpec SizeSpec::from_style(const zss::StyleSize& size) {
  return size.unit == zss::LengthUnit::Percent ? percent(size.value) : px(size.value);
}

std::optional<float> resolve_size(const SizeSpec& spec, float max) {
  // Auto must leave first, since the choice of unit below would treat it as pixels.
  if (spec.kind == SizeSpec::Kind::Auto) return std::nullopt;
  const auto unit = spec.kind == SizeSpec::Kind::Percent ? zss::LengthUnit::Percent : zss::LengthUnit::Px;
  return resolve_length(zss::StyleSize{spec.value, unit}, max);
}

}  // namespace qelt2::widgets
