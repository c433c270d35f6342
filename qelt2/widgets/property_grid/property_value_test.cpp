/*
 * Checks both directions of the conversion for each kind of value, mostly through tables of inputs
 * and expected results. An empty optional in a table means that the text must be refused. Round
 * trips through bytes are covered for all 256 values.
 */
#include "qelt2/widgets/property_grid/property_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qelt2::widgets::property_grid {
namespace {

TEST(PropertyValue, ValueTextsByKind) {
  // The value 1e21 is whole but too large for int64, so it takes the decimal path and still prints
  // without an exponent. Colour channels outside 0 to 1 are clamped: 2 shows as FF and -1 as 00.
  const struct {
    PropertyValue value;
    std::string text;
  } cases[] = {
      {NumberValue{3.0}, "3"},
      {NumberValue{-0.0}, "0"},
      {NumberValue{2.5}, "2.5"},
      {NumberValue{1e-7}, "0.0000001"},
      {NumberValue{1e21}, "1000000000000000000000"},
      {NumberValue{std::nan("")}, "NaN"},
      {NumberValue{-std::numeric_limits<double>::infinity()}, "-inf"},
      {BoolValue{true}, "true"},
      {ColorValue{1, 0.5f, 0, 1}, "#FF7F00"},
      {ColorValue{2, -1, 0, 0.5f}, "#FF0000"},
      {ChoiceValue{{"a", "b"}, 1}, "b"},
      {ChoiceValue{{"a"}, 4}, ""},
      {TextValue{"x"}, "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_text(c.value), c.text) << c.text;
}

TEST(PropertyValue, NumberCommitsFollowTheDecimalGrammar) {
  const struct {
    std::string_view text;
    std::optional<double> value;
  } cases[] = {{"12.5", 12.5}, {".5", 0.5}, {"5.", 5},       {"-1e3", -1000}, {"+2", 2}, {"INF", INFINITY},
               {"12a", {}},    {" 1", {}},  {"", {}},        {"0x10", {}}};
  for (const auto& c : cases) {
    const auto read = read_edit(NumberValue{0}, c.text);
    if (!c.value) {
      EXPECT_FALSE(read) << c.text;
    } else {
      ASSERT_TRUE(read) << c.text;
      EXPECT_EQ(std::get<NumberValue>(*read).value, *c.value) << c.text;
    }
  }
  // NaN is unequal to itself, so it cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(std::get<NumberValue>(*read_edit(NumberValue{0}, "nan")).value));
}

TEST(PropertyValue, ColourCommitsTakeSixHexDigitsAfterAnyHashes) {
  const struct {
    std::string_view text;
    // "#ééé" has six bytes after the hash, so it passes the length check and has to be refused by
    // the hex parser.
    std::optional<std::string> shown;
  } cases[] = {{"#808080", "#808080"}, {"##ff7f00", "#FF7F00"}, {"0a0B0c", "#0A0B0C"}, {"+f0000", "#0F0000"},
               {"#12345", {}},         {"#12345678", {}},        {"#GG0000", {}},       {"#ééé", {}}};
  for (const auto& c : cases) {
    const auto read = read_edit(ColorValue{}, c.text);
    if (!c.shown) {
      EXPECT_FALSE(read) << c.text;
      continue;
    }
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(std::get<ColorValue>(*read).a, 1);
    // Every byte comes back as typed.
    EXPECT_EQ(value_text(*read), *c.shown) << c.text;
  }
}

TEST(PropertyValue, EveryByteRoundTripsThroughItsText) {
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    // Without the tolerance in shown_bytes, a quotient just below its byte would truncate to one
    // less.
    EXPECT_EQ(shown_bytes(from_bytes({byte, byte, byte, 255})), (pickers::PickerColor{byte, byte, byte, 255})) << v;
  }
}

TEST(PropertyValue, BoolAndChoiceCommitsNeverFail) {
  for (const std::string_view yes : {"1", "yes", "true"}) EXPECT_EQ(read_edit(BoolValue{}, yes), PropertyValue(BoolValue{true}));
  // Starting from true shows that the text decides, and that its case matters.
  EXPECT_EQ(read_edit(BoolValue{true}, "TRUE"), PropertyValue(BoolValue{false}));
  const ChoiceValue choice{{"a", "b", "b"}, 0};
  // Two options read "b"; the first, index 1, is selected.
  EXPECT_EQ(read_edit(choice, "b"), PropertyValue(ChoiceValue{choice.options, 1}));
  EXPECT_EQ(read_edit(choice, "z"), PropertyValue(ChoiceValue{choice.options, 0}));
}

}  // namespace
}  // namespace qelt2::widgets::property_grid
