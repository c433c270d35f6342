/*
 * Checks what add_declaration leaves in an empty map for one declaration, and how values are cut
 * into words. Whole maps are compared, so a leftover shorthand entry next to the expanded ones
 * would fail a test as surely as a wrong side value.
 */
#include "qelt2/zss/parser/shorthand.h"

#include <gtest/gtest.h>

namespace qelt2::zss {
namespace {

using V = StyleValue;

// Starts from an empty map each time, so the result holds just what this one declaration produced.
Declarations declare(std::string name, StyleValue value) {
  Declarations declarations;
  add_declaration(declarations, std::move(name), std::move(value));
  return declarations;
}

TEST(Shorthands, BoxValuesFollowCssOrder) {
  const V px4 = V::Length{4, LengthUnit::Px};
  const V px8 = V::Length{8, LengthUnit::Px};
  const V px2 = V::Length{2, LengthUnit::Px};
  const V px1 = V::Length{1, LengthUnit::Px};
  // Two values alternate: top and bottom take the first, right and left the second.
  EXPECT_EQ(declare("margin", V::Keyword{"4px 8px"}),
            (Declarations{{"margin-top", px4}, {"margin-right", px8}, {"margin-bottom", px4}, {"margin-left", px8}}));
  EXPECT_EQ(declare("padding", V::Keyword{"4px 8px 2px"}),
            (Declarations{{"padding-top", px4}, {"padding-right", px8}, {"padding-bottom", px2}, {"padding-left", px8}}));
  // For corners the same four positions run clockwise from the top left.
  EXPECT_EQ(declare("border-radius", V::Keyword{"4px 8px 2px 1px"}),
            (Declarations{{"border-top-left-radius", px4},
                          {"border-top-right-radius", px8},
                          {"border-bottom-right-radius", px2},
                          {"border-bottom-left-radius", px1}}));
  EXPECT_EQ(declare("border-width", V::Number{3}),
            (Declarations{{"border-top-width", V::Number{3}},
                          {"border-right-width", V::Number{3}},
                          {"border-bottom-width", V::Number{3}},
                          {"border-left-width", V::Number{3}}}));
  // A variable reference is not resolved at this point; each side gets its own copy of the
  // reference.
  const V var = V::Var{"--gap"};
  EXPECT_EQ(declare("padding", var),
            (Declarations{{"padding-top", var}, {"padding-right", var}, {"padding-bottom", var}, {"padding-left", var}}));
  const V automatic = V::Keyword{"auto"};
  EXPECT_EQ(declare("margin", V::Keyword{"4px auto"}),
            (Declarations{{"margin-top", px4}, {"margin-right", automatic}, {"margin-bottom", px4},
                          {"margin-left", automatic}}));
  // The spaces inside `calc(...)` do not separate words, so this text counts as two values and not
  // four.
  const V call = V::Keyword{"calc(1px + 2px)"};
  EXPECT_EQ(declare("margin", V::Keyword{"calc(1px + 2px) 4px"}),
            (Declarations{{"margin-top", call}, {"margin-right", px4}, {"margin-bottom", call}, {"margin-left", px4}}));
}

TEST(Shorthands, UnexpandableValuesStayWhole) {
  const V five_words = V::Keyword{"1px 2px 3px 4px 5px"};
  EXPECT_EQ(declare("margin", five_words), (Declarations{{"margin", five_words}}));
  // The unclosed `var(` cannot be parsed, and that one word discards the whole expansion,
  // including the good `1px` before it.
  const V bad_word = V::Keyword{"1px var(--a"};
  EXPECT_EQ(declare("padding", bad_word), (Declarations{{"padding", bad_word}}));
  const V color = V::Color{{255, 0, 0, 255}};
  EXPECT_EQ(declare("margin", color), (Declarations{{"margin", color}}));
  // `color` has no expansion, so its two words are not even split.
  EXPECT_EQ(declare("color", V::Keyword{"a b"}), (Declarations{{"color", V::Keyword{"a b"}}}));
}

TEST(Shorthands, BorderSplitsWidthAndColour) {
  const auto four_widths = [](const V& width) {
    return Declarations{{"border-top-width", width},
                        {"border-right-width", width},
                        {"border-bottom-width", width},
                        {"border-left-width", width}};
  };
  // The width is expected under four names because the border's width goes through `border-width`,
  // which expands in turn.
  Declarations solid = four_widths(V::Length{1, LengthUnit::Px});
  solid.emplace("border-color", V::Var{"--border"});
  EXPECT_EQ(declare("border", V::Keyword{"1px solid var(--border)"}), solid);

  Declarations plain = four_widths(V::Number{2});
  plain.emplace("border-color", V::Color{{255, 0, 0, 255}});
  // The style word may be missing; the colour then starts at the second word.
  EXPECT_EQ(declare("border", V::Keyword{"2 red"}), plain);

  Declarations spaced = four_widths(V::Length{1, LengthUnit::Px});
  spaced.emplace("border-color", V::Keyword{"light blue"});
  EXPECT_EQ(declare("border", V::Keyword{"1px dashed light  blue"}), spaced);

  // In order: no colour after the style, a first word that is no width, too few words, and a unit
  // other than `px`.
  const char* unexpanded[] = {"1px solid", "solid 1px red", "1px", "1em red"};
  for (const char* text : unexpanded) {
    EXPECT_EQ(declare("border", V::Keyword{text}), (Declarations{{"border", V::Keyword{text}}})) << text;
  }
}

TEST(Shorthands, SplitsWordsOutsideParentheses) {
  // A closing parenthesis without an opening one does not disturb the split, so `e)f` stays one
  // word.
  EXPECT_EQ(split_value_words(" a\tb(c d)  e)f \r\n"), (std::vector<std::string_view>{"a", "b(c d)", "e)f"}));
  EXPECT_EQ(split_value_words("rgb(1, 2, 3) x"), (std::vector<std::string_view>{"rgb(1, 2, 3)", "x"}));
}

}  // namespace
}  // namespace qelt2::zss
