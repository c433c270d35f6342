/*
 * Checks how class texts are split and merged into a list, both directly and through the builder
 * method.
 */
#include "qelt2/widget/class_list.h"

#include <gtest/gtest.h>

namespace qelt2::widget {
namespace {

using Classes = std::vector<std::string>;

TEST(ClassList, SplitsAtUnicodeWhiteSpaceAndKeepsFirstAppearances) {
  struct Case {
    Classes before;
    std::string text;
    Classes after;
  };
  // The last case separates with a no-break space, a tab, an em space and a next-line character,
  // three of them several bytes long in UTF-8.
  const Case cases[] = {
      {{}, "", {}},
      {{"a"}, " \t\n ", {"a"}},
      {{}, "  card   chip  card ", {"card", "chip"}},
      {{"old", "x"}, "old new", {"old", "x", "new"}},
      {{"card"}, "Card", {"card", "Card"}},
      {{}, "a\u00A0b\tc\u2003d\u0085e", {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    Classes classes = c.before;
    add_classes(classes, c.text);
    EXPECT_EQ(classes, c.after) << c.text;
  }
}

// Exposes the protected list, which the builder itself offers no way to read.
struct Tagged : WithClasses<Tagged> {
  const Classes& list() const { return class_list_; }
};

TEST(ClassList, BuilderMethodChains) {
  const Tagged tagged = Tagged().class_("a b").class_("b c");
  EXPECT_EQ(tagged.list(), (Classes{"a", "b", "c"}));
}

}  // namespace
}  // namespace qelt2::widget
