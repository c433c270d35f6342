#include "orvel_nuv/json/reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::json {
namespace {

template <typename T>
std::string error_of(const Result<T>& result) {
  return result ? "ok" : result.error().to_string();
}

// The plain run goes a word at a time: a quote, escape, control or non-ASCII byte at any place
// of the first or second word ends it exactly there.
TEST(JsonReader, StringStopsAtItsFirstSpecialByteWhereverItStands) {
  for (std::size_t k = 0; k <= 17; ++k) {
    const std::string plain(k, 'a');
    EXPECT_EQ(*from_text<std::string>('"' + plain + "\\\"x\""), plain + "\"x") << k;
    EXPECT_EQ(*from_text<std::string>('"' + plain + "\\n\""), plain + "\n") << k;
    EXPECT_EQ(*from_text<std::string>('"' + plain + "\xc3\xa9\""), plain + "\xc3\xa9") << k;
    EXPECT_EQ(*from_text<std::string>('"' + plain + '"'), plain) << k;
    EXPECT_EQ(
        error_of(from_text<std::string>('"' + plain + "\x01\"")),
        "control character (\\u0000-\\u001F) found while parsing a string at line 1 column " + std::to_string(k + 2))
        << k;
  }
}

// Few digits take the exact road, more take the full conversion; both give the nearest double.
TEST(JsonReader, DecimalsReadAsTheNearestDouble) {
  const std::string_view texts[] = {
      "0.1",
      "-0",
      "-0.0",
      "1234.567800",
      "123456789012345",
      "0.000000000000000000001",
      "0.0000000000000000000001",
      "1234567890123456",
      "123456789012345.6",
      "9007199254740993",
      "18446744073709551616",
      "-9223372036854775809",
      "99999999999999999999.5",
      "1.7976931348623157e308",
      "4.9e-324",
      "123.456e2",
      "1.00000000000000000001",
      "0.30000000000000004",
  };
  for (std::string_view text : texts) {
    auto read = from_text<double>(text);
    ASSERT_TRUE(read) << text;
    const double nearest = std::strtod(std::string(text).c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(nearest)) << text;
  }
}

TEST(JsonReader, IntegersKeepEveryDigitUpToTheirLimit) {
  EXPECT_EQ(*from_text<std::uint64_t>("9999999999999999999"), 9999999999999999999ull);
  EXPECT_EQ(*from_text<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(*from_text<std::int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(error_of(from_text<std::uint64_t>("18446744073709551616")),
            "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 20");
}

}  // namespace
}  // namespace orvel_nuv::json
