/*
 * Checks that each accepted spelling of a UUID parses to the same bytes, and that refused texts
 * report the expected reason. Accepted forms are compared through their written form, so parsing
 * and writing are tested together.
 */
#include "orvel_nuv/json/uuid.h"

#include <gtest/gtest.h>

namespace orvel_nuv::json {
namespace {

// Lower-case and hyphenated, as to_string writes it; the upper-case inputs must come back in this
// form.
constexpr std::string_view CANONICAL = "67e55044-10b1-426f-9247-bb680e5fe0c8";

TEST(UuidParsing, FourFormsReadAsTheSameUuid) {
  const std::string_view forms[] = {
      "67e55044-10b1-426f-9247-bb680e5fe0c8", "67E5504410B1426F9247BB680E5FE0C8",
      "{67E55044-10B1-426F-9247-BB680E5FE0C8}", "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8"};
  for (std::string_view form : forms) {
    auto uuid = Uuid::parse(form);
    ASSERT_TRUE(uuid) << form;
    EXPECT_EQ(uuid->to_string(), CANONICAL);
  }
}

TEST(UuidParsing, FirstFailingReasonIsReported) {
  // Positions count from 1 in the full text: after the brace and 35 characters, é stands at 37. A
  // bad character is reported before a wrong length or group count, and the prefix is matched by
  // case, so "URN:UUID:" fails at its first letter.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"67e5504410b1426f9247bb680e5fe0cz", "invalid character: found `z` at 32"},
      {"URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8", "invalid character: found `U` at 1"},
      {"{67e55044-10b1-426f-9247-bb680e5fe0cé}", "invalid character: found `é` at 37"},
      {"67e5504410b1426f", "invalid length: expected length 32 for simple format, found 16"},
      {"", "invalid length: expected length 32 for simple format, found 0"},
      {"67e55044-10b1-426f-9247", "invalid group count: expected 5, found 4"},
      {"{67e5504410b1426f9247bb680e5fe0c8}", "invalid group count: expected 5, found 1"},
      {"67e5504-410b1-426f-9247-bb680e5fe0c8", "invalid group length in group 0: expected 8, found 7"},
      {"67e55044-10b1-426f-9247-bb680e5fe0c", "invalid group length in group 4: expected 12, found 11"},
  };
  for (const auto& [text, reason] : cases) {
    auto uuid = Uuid::parse(text);
    ASSERT_FALSE(uuid) << text;
    EXPECT_EQ(uuid.error(), reason) << text;
  }
}

}  // namespace
}  // namespace orvel_nuv::json
