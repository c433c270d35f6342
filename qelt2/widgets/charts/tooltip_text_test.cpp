/*
 * Runs a table of values and totals through tooltip_text and compares both lines, covering a value
 * just off a whole number, one above the limit for dropping decimals and a zero total.
 */
#include "qelt2/widgets/charts/tooltip_text.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::charts {
namespace {

TEST(TooltipText, WholeValuesLoseTheirDecimalsAndSharesKeepOne) {
  const struct {
    double value;
    double total;
    std::string_view detail;
  } cases[] = {
      {3, 8, "3 (37.5%)"},
      {2.5, 10, "2.5 (25.0%)"},
      {2.004, 3, "2 (66.8%)"},
      {1234567, 1234567, "1234567.0 (100.0%)"},
      {5, 0, "5 (0%)"},
  };
  for (const auto& c : cases) EXPECT_EQ(tooltip_text("Heating", c.value, c.total), (TooltipText{"Heating", std::string(c.detail)}));
}

}  // namespace
}  // namespace qelt2::widgets::charts
