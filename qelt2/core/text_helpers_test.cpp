/*
 * Pins down the text and number helpers with literal inputs and expected results. Lengths and
 * limits are in bytes, so many rows place a limit inside a multi-byte character to show that the
 * cut moves back to its start. The tests share no state. The Unicode tests compare the one-call
 * lower-casing with the form that fills a reused buffer.
 */
#include <gtest/gtest.h>

#include "qelt2/core/debug_text.h"
#include "qelt2/core/line_excerpt.h"
#include "qelt2/core/saturating.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace qelt2 {
namespace {

TEST(DebugText, EscapesAsRust) {
  struct Case {
    const char* text;
    const char* debug;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
      {"it's", "\"it's\""},
      {"Привет", "\"Привет\""},
      {"\x01", "\"\\u{1}\""},
      {"nb\xC2\xA0sp", "\"nb\\u{a0}sp\""},
      {"\xE2\x80\x8B", "\"\\u{200b}\""},
  };
  for (const auto& c : cases) EXPECT_EQ(debug_str(c.text), c.debug);
  // The explicit length is needed because a view built from the bare literal would stop at the NUL
  // and be empty.
  EXPECT_EQ(debug_str(std::string_view("\0", 1)), "\"\\0\"");
  // A character is quoted with single quotes, so the single quote is the one escaped here and the
  // double quote is not, the reverse of the string form.
  EXPECT_EQ(debug_char(U'\''), "'\\''");
  EXPECT_EQ(debug_char(U'"'), "'\"'");
  EXPECT_EQ(debug_char(U'я'), "'я'");
}

TEST(DebugText, ACutQuoteEndsOnACharacterWithTheWholeLength) {
  EXPECT_EQ(debug_str_cut("short\x1b[2J", 20), "\"short\\u{1b}[2J\"");
  // The limit counts source bytes, not escaped output: 'a' and one 'ж' take 3, and a second 'ж'
  // would end at 5, past the limit of 4. The suffix reports the whole source, 1 + 6 + 1 + 4 = 12
  // bytes.
  EXPECT_EQ(debug_str_cut("aжжж\nrest", 4), "\"aж\"… (12 bytes)");
  const std::string huge(std::size_t{4} << 20, 'x');
  EXPECT_EQ(debug_str_cut(huge, 3), "\"xxx\"… (4194304 bytes)");
}

TEST(LineExcerpt, KeepsTheFirstLineCutOnACharacterBoundary) {
  struct Case {
    std::string_view text;
    std::size_t limit;
    std::string_view shown;
    bool line_cut;
    std::string_view summary;
  };
  // line_cut tells whether the limit shortened the first line; further lines alone leave it false.
  // The summary gets its byte count whenever anything was left out: "first\r\nsecond" shows 5 of
  // 13 bytes, and the '\r' is not part of the line.
  const Case cases[] = {
      {"Bad gateway", 20, "Bad gateway", false, "Bad gateway"},
      {"Bad gateway\n<html>", 20, "Bad gateway", false, "Bad gateway… (18 bytes)"},
      {"first\r\nsecond", 20, "first", false, "first… (13 bytes)"},
      {"aжжж", 4, "aж", true, "aж… (7 bytes)"},
      {"\nafter", 20, "", false, "… (6 bytes)"},
      {"", 20, "", false, ""},
  };
  for (const Case& c : cases) {
    const LineExcerpt excerpt = first_line_excerpt(c.text, c.limit);
    EXPECT_EQ(excerpt.shown, c.shown) << c.text;
    EXPECT_EQ(excerpt.line_cut, c.line_cut) << c.text;
    EXPECT_EQ(excerpt.total_bytes, c.text.size()) << c.text;
    EXPECT_EQ(line_summary(c.text, c.limit), c.summary) << c.text;
  }
}

TEST(LineExcerpt, ACutTextEndsOnACharacterWithAnEllipsis) {
  struct Case {
    std::string_view text;
    std::size_t limit;
    std::string_view cut;
  };
  // The ellipsis comes on top of the limit, and line breaks are kept. In the emoji row the
  // character fills bytes 1 to 4, so a limit of 4 falls inside it and the cut goes back to 1. The
  // literal is split before "b" because b is a hex digit and would join the \x80 escape.
  const Case cases[] = {
      {"short", 5, "short"},
      {"shorter", 5, "short…"},
      {"aжжж", 4, "aж…"},
      {"a\xF0\x9F\x98\x80" "b", 4, "a…"},
      {"two\nlines", 20, "two\nlines"},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cut_text(c.text, c.limit), c.cut) << c.text;
}

TEST(Saturating, CastsAndClamps) {
  // A plain C++ cast of NaN or of an out-of-range float to an integer is undefined, so these
  // results must come from checks made before the cast.
  EXPECT_EQ(saturating_cast<uint32_t>(NAN), 0u);
  EXPECT_EQ(saturating_cast<uint32_t>(-5.0f), 0u);
  EXPECT_EQ(saturating_cast<uint32_t>(1e20f), UINT32_MAX);
  EXPECT_EQ(saturating_cast<int32_t>(-1e20), INT32_MIN);
  EXPECT_EQ(saturating_cast<uint8_t>(255.9), 255);
  EXPECT_EQ(saturating_cast<int32_t>(-3.7), -3);
  EXPECT_EQ(saturating_add<uint32_t>(UINT32_MAX, 1), UINT32_MAX);
  EXPECT_EQ(saturating_sub<uint32_t>(1, 2), 0u);
  // A NaN operand loses to a number on either side; NaN comes out only when both are NaN, which
  // needs isnan because NaN never equals itself.
  EXPECT_EQ(nan_min(NAN, 2.0f), 2.0f);
  EXPECT_EQ(nan_min(2.0f, NAN), 2.0f);
  EXPECT_EQ(nan_min(3.0f, -2.0f), -2.0f);
  EXPECT_TRUE(std::isnan(nan_min(NAN, NAN)));
  EXPECT_EQ(nan_max(1.0f, NAN), 1.0f);
  EXPECT_EQ(nan_max(NAN, 1.0f), 1.0f);
  EXPECT_EQ(nan_max(-3.0f, 2.0f), 2.0f);
  // -0.0 == 0.0 holds, so the sign bit is what shows that the minimum picks the negative zero and
  // the maximum the positive one.
  EXPECT_TRUE(std::signbit(nan_min(-0.0f, 0.0f)));
  EXPECT_FALSE(std::signbit(nan_max(0.0f, -0.0f)));
  // With crossed bounds the upper one wins, a case in which std::clamp is undefined. NaN gives the
  // lower bound.
  EXPECT_EQ(clamp_safe(5.0f, 10.0f, 2.0f), 2.0f);
  EXPECT_EQ(clamp_safe(NAN, 1.0f, 3.0f), 1.0f);
  EXPECT_EQ(clamp_safe(2.0f, 1.0f, 3.0f), 2.0f);
}

TEST(Utf8, BoundariesCountsAndCuts) {
  const std::string_view text = "aПр€😀";  // 1 + 2 + 2 + 3 + 4 bytes
  EXPECT_TRUE(utf8::is_valid(text));
  // The three malformed kinds: an overlong NUL, the surrogate U+D800, and a three-byte sequence
  // missing its last byte.
  EXPECT_FALSE(utf8::is_valid("\xC0\x80"));
  EXPECT_FALSE(utf8::is_valid("\xED\xA0\x80"));
  EXPECT_FALSE(utf8::is_valid("\xE2\x82"));
  EXPECT_EQ(utf8::char_count(text), 5u);
  EXPECT_TRUE(utf8::is_char_boundary(text, 3));
  EXPECT_FALSE(utf8::is_char_boundary(text, 2));
  EXPECT_EQ(utf8::floor_char_boundary(text, 2), 1u);
  EXPECT_EQ(utf8::ceil_char_boundary(text, 2), 3u);
  EXPECT_EQ(utf8::floor_char_boundary(text, 100), text.size());
  // Characters start at 0, 1, 3, 5 and 8. A limit of 10 falls inside the emoji and goes back to 8;
  // a limit of 7 falls inside '€' and goes back to 5.
  EXPECT_EQ(utf8::truncate_bytes(text, 10), "aПр€");
  EXPECT_EQ(utf8::truncate_bytes(text, 7), "aПр");
  size_t offset = 8;
  EXPECT_EQ(utf8::decode_at(text, offset), U'😀');
  EXPECT_EQ(offset, text.size());
  std::string out;
  utf8::append(out, U'€');
  EXPECT_EQ(out, "€");
}

TEST(Unicode, WhitespaceClassesAndCase) {
  EXPECT_EQ(unicode::trim("\u00A0\u2003 text\t\n\u3000"), "text");
  EXPECT_EQ(unicode::trim("   "), "");
  EXPECT_TRUE(unicode::is_alphabetic(U'ж'));
  EXPECT_FALSE(unicode::is_alphabetic(U'5'));
  // '²' is not alphabetic; it passes through its number category.
  EXPECT_TRUE(unicode::is_alphanumeric(U'²'));
  EXPECT_TRUE(unicode::is_alphanumeric(U'Ⅻ'));
  EXPECT_FALSE(unicode::is_alphanumeric(U'_'));
  EXPECT_EQ(unicode::to_upper("straße"), "STRASSE");
  EXPECT_EQ(unicode::to_lower("ΟΔΟΣ"), "οδος");
  EXPECT_EQ(unicode::to_lower("ПРИВЕТ Мир"), "привет мир");
  EXPECT_EQ(unicode::to_upper("қазақ"), "ҚАЗАҚ");
}

TEST(Unicode, LowerCaseMatchesTheFullMapOfTheWholeText) {
  // Covers lengths that change (U+212A takes three bytes, 'k' one) and sigma in context: it is
  // final after letters at a word's end, but a lone one stays 'σ'. In the malformed row even the
  // ASCII 'A' keeps its case.
  const char* cases[][2] = {
      {"ABC xyz 09", "abc xyz 09"},  {"ÀÉÎ ЁЖ ҚҒ", "àéî ёж қғ"}, {"İSTANBUL", "i\u0307stanbul"},
      {"ΣΑΣ Σ", "σας σ"},             {"\u212A", "k"},              {"ǅ Ⅻ Ａ", "ǆ ⅻ ａ"},
      {"", ""},                        {"😀 Ω", "😀 ω"},
      {"A\xFF\xC3" "B", "A\xFF\xC3" "B"},  // not UTF-8: left as it is
  };
  // Starts filled and is carried from row to row, so leftovers from an earlier call would fail the
  // comparison.
  std::string reused = "old content";
  for (const auto& [text, lower] : cases) {
    EXPECT_EQ(unicode::to_lower(text), lower) << text;
    unicode::to_lower_into(text, reused);
    EXPECT_EQ(reused, lower) << text;
  }
}

}  // namespace
}  // namespace qelt2
