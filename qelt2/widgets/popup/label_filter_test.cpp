/*
 * Checks LabelFilter over four labels in mixed case, one of them Cyrillic: a query must match
 * anywhere in a label, yield indices in item order, and yield nothing when no label contains it.
 */
#include "qelt2/widgets/popup/label_filter.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::popup {
namespace {

TEST(LabelFilter, MatchesLabelsContainingTheQueryInAnyCase) {
  LabelFilter filter;
  filter.set_items({{"1", "Alpha", {}, false}, {"2", "beta", {}, true}, {"3", "Gamma", {}, false},
                    {"4", "ПОВЕРКА", {}, false}});
  struct Case {
    std::string_view query;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"A", {0, 1, 2}}, {"et", {1}}, {"", {0, 1, 2, 3}}, {"GAM", {2}}, {"поверка", {3}}, {"zz", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(filter.matching(c.query), c.expected) << c.query;
}

}  // namespace
}  // namespace qelt2::widgets::popup
