#pragma once

// The two lines of a slice's tooltip: its label, then its value and share of the total.

#include <string>
#include <string_view>

namespace qelt2::widgets::charts {

struct TooltipText {
  std::string title;
  std::string detail;
  bool operator==(const TooltipText&) const = default;
};

// Whole values show without decimals, others with one; the share has one decimal, "0%" when
// nothing is shown.
TooltipText tooltip_text(std::string_view label, double value, double visible_total);

}  // namespace qelt2::widgets::charts
