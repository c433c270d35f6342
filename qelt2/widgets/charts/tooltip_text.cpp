/*
 * Rounds a slice's value to two decimals, picks none or one for display, and puts its share of the
 * total in brackets after it.
 */
#include "qelt2/widgets/charts/tooltip_text.h"

#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/number_format.h"

namespace qelt2::widgets::charts {
namespace {

constexpr double kWholeBelow = 100000;
constexpr double kWholeTolerance = 0.01;

std::string value_text(double value) {
  const double u = std::round(value * 100) / 100;
  // 2.004 rounds to 2 and shows as "2"; from 100000 up, whole values too keep one decimal, as in
  // "1234567.0".
  const bool whole = std::fabs(u) < kWholeBelow && std::fabs(u - std::round(u)) < kWholeTolerance;
  return fixed_f64(u, whole ? 0 : 1);
}

}  // namespace

TooltipText tooltip_text(std::string_view label, double value, double visible_total) {
  const std::string share = visible_total > 0 ? fixed_f64(value / visible_total * 100, 1) + "%" : "0%";
  return {std::string(label), fmt::format("{} ({})", value_text(value), share)};
}

}  // namespace qelt2::widgets::charts
