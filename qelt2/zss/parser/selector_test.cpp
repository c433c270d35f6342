/*
 * Checks selector parsing from text to final form, both alone and under a parent. Most checks go
 * through the local rule_selector, which runs the whole chain and compares the resulting Selector
 * by value; `complex` builds the expected long forms by hand. `single` stops after parse_selector,
 * because a parent has to be a ComplexSelector and not a simplified one. The last test compares
 * composed texts instead of structures.
 */
#include "qelt2/zss/parser/selector.h"

#include <gtest/gtest.h>

#include "qelt2/zss/parser/nesting.h"

namespace qelt2::zss {
namespace {

using C = CompoundSelector;
using S = Selector;

// A failed parse is recorded with its text and replaced by Universal, so a table loop carries on
// to its remaining cases instead of reading a missing value.
Selector rule_selector(std::string_view text, const ComplexSelector* parent = nullptr) {
  auto selector = parse_rule_selector(text, parent, 1);
  EXPECT_TRUE(selector.has_value()) << text;
  return selector ? *selector : Selector{S::Universal{}};
}

ComplexSelector complex(std::vector<CompoundSelector> compounds, std::vector<Combinator> combinators = {},
                        std::optional<std::string> pseudo = std::nullopt, Combinator nest = Combinator::None) {
  return {std::move(compounds), std::move(combinators), std::move(pseudo), nest};
}

// Takes the first selector of the list without checking for an error, so the text must be valid. A
// leading marker is kept in `nest`.
ComplexSelector single(std::string_view text) { return parse_selector(text, 1)->front(); }

// The parent is passed by pointer, so it lives in a local until the call has returned.
Selector nested(std::string_view text, std::string_view parent_text) {
  const ComplexSelector parent = single(parent_text);
  return rule_selector(text, &parent);
}

std::string nested_text(std::string_view text, std::string_view parent_text) {
  const ComplexSelector parent = single(parent_text);
  return rule_selector_text(text, &parent);
}

TEST(SelectorSyntax, ChoosesTheSimplestForm) {
  using enum Combinator;
  struct Case {
    const char* text;
    Selector selector;
  };
  // The odd rows fix how lenient parsing is. `123` and `@` match no branch and are passed over,
  // leaving no compound or just the names after them. `a > >  b` style repeats keep both
  // combinators, whereas `a >` has a single compound and simplifies to the bare type. `*:hover`
  // and `#main:hover` come out without their pseudo, since those two short forms have no place for
  // one.
  const Case cases[] = {
      {"Button", S::Type{"Button"}},
      {".primary", S::Class{"primary"}},
      {"Button:hover", S::TypePseudo{"Button", "hover"}},
      {".row:selected", S::ClassPseudo{"row", "selected"}},
      {"*:hover", S::Universal{}},
      {"#main:hover", S::Id{"main"}},
      {"#", S::Id{""}},
      {"Кнопка", S::Type{"Кнопка"}},
      {"Button.primary", S::Complex{complex({C::Compound{{"primary"}, "Button", std::nullopt}}, {}, std::nullopt)}},
      {"Button.primary#save", S::Complex{complex({C::Compound{{"primary"}, "Button", "save"}})}},
      {"Card > Text", S::Complex{complex({C::Type{"Card"}, C::Type{"Text"}}, {Child})}},
      {"a>b", S::Complex{complex({C::Type{"a"}, C::Type{"b"}}, {Child})}},
      {"a  ~  b", S::Complex{complex({C::Type{"a"}, C::Type{"b"}}, {Sibling})}},
      {"a + b", S::Complex{complex({C::Type{"a"}, C::Type{"b"}}, {Adjacent})}},
      {"a  b", S::Complex{complex({C::Type{"a"}, C::Type{"b"}}, {Descendant})}},
      {"Button*", S::Complex{complex({C::Type{"Button"}, C::Universal{}}, {Descendant})}},
      {"A:hover B", S::Complex{complex({C::Type{"A"}, C::Type{"B"}}, {Descendant}, "hover")}},
      {":hover .x", S::ClassPseudo{"x", "hover"}},
      {"a > > b", S::Complex{complex({C::Type{"a"}, C::Type{"b"}}, {Child, Child})}},
      {"a >", S::Type{"a"}},
      {"123", S::Complex{complex({})}},
      {"@media screen", S::Complex{complex({C::Type{"media"}, C::Type{"screen"}}, {Descendant})}},
      {"Row .x, Column",
       S::List{{complex({C::Type{"Row"}, C::Class{"x"}}, {Descendant}), complex({C::Type{"Column"}})}}},
      {".a, , .b", S::List{{complex({C::Class{"a"}}), complex({C::Class{"b"}})}}},
      // No split inside parentheses; the names there join the compound, the later type winning.
      {"a(b, c)", S::Complex{complex({C::Compound{{}, "c", std::nullopt}})}},
  };
  for (const auto& c : cases) EXPECT_EQ(rule_selector(c.text), c.selector) << c.text;
}

TEST(SelectorSyntax, Errors) {
  // The line number is passed through untouched, which is why arbitrary values are used here. A
  // list of nothing but commas or white space has no pieces left after trimming.
  EXPECT_EQ(debug_text(parse_selector(",", 7).error()), "EmptySelector(7)");
  EXPECT_EQ(debug_text(parse_selector("  ", 2).error()), "EmptySelector(2)");
  EXPECT_EQ(debug_text(parse_selector("Button.", 3).error()), "InvalidSelector(\"Button.\", 3)");
  // The valid `.a` does not rescue the list, and the quoted text starts after the `& ` marker.
  EXPECT_EQ(debug_text(parse_selector(".a, & Button.:x", 1).error()), "InvalidSelector(\"Button.:x\", 1)");
}

TEST(SelectorNesting, LeadingMarkersAttachToTheParent) {
  using enum Combinator;
  const ComplexSelector card = single(".card");
  const Selector card_icon = S::Complex{complex({C::Class{"card"}, C::Class{"icon"}}, {Descendant})};
  // No marker, `& ` and a touching `&` all give a descendant; `&.icon` does not merge into the
  // parent's compound.
  EXPECT_EQ(rule_selector(".icon", &card), card_icon);
  EXPECT_EQ(rule_selector("& .icon", &card), card_icon);
  EXPECT_EQ(rule_selector("&.icon", &card), card_icon);

  const ComplexSelector button = single("Button");
  EXPECT_EQ(rule_selector("&:hover", &button), (S::TypePseudo{"Button", "hover"}));
  // The parent's `:hover` is not inherited: the nested selector's own pseudo, here none, takes its
  // place.
  EXPECT_EQ(nested("&", "Button:hover"), (S::Type{"Button"}));
  EXPECT_EQ(nested("> Text", "Card"),
            (S::Complex{complex({C::Type{"Card"}, C::Type{"Text"}}, {Child})}));
  EXPECT_EQ(nested("&> Text", "Card"),
            (S::Complex{complex({C::Type{"Card"}, C::Type{"Text"}}, {Child})}));
  EXPECT_EQ(nested("+ .x", ".a"), (S::Complex{complex({C::Class{"a"}, C::Class{"x"}}, {Adjacent})}));
  // The marker belongs to its own piece, so `.y` falls back to Descendant although `.x` is a
  // Sibling.
  EXPECT_EQ(nested("~ .x, .y", ".a"),
            (S::List{{complex({C::Class{"a"}, C::Class{"x"}}, {Sibling}),
                      complex({C::Class{"a"}, C::Class{"y"}}, {Descendant})}}));

  // A nested selector without compounds keeps the parent's own attachment.
  const ComplexSelector child_parent = single("> Text");
  EXPECT_EQ(nest_selector(child_parent, single("&:focus")),
            complex({C::Type{"Text"}}, {}, "focus", Child));
}

TEST(SelectorNesting, ComposesTheTextPeopleSee) {
  EXPECT_EQ(rule_selector_text("Button", nullptr), "Button");
  EXPECT_EQ(nested_text("&:hover", "Button"), "Button:hover");
  EXPECT_EQ(nested_text("> Text", "Card"), "Card > Text");
  EXPECT_EQ(nested_text(".icon", "Row + .a ~ *:hover"), "Row + .a ~ *:hover .icon");
  EXPECT_EQ(nested_text("&.x", "Button#save.primary.big"), "Button#save.primary.big.x");
}

}  // namespace
}  // namespace qelt2::zss
