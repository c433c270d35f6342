#include "orvel_nuv/json/adjacent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

namespace orvel_nuv::json {
namespace {

using Tagged = std::variant<std::string, std::vector<std::uint32_t>>;
constexpr std::string_view CODES[] = {"text", "numbers"};
constexpr AdjacentForm FORM{"type", "data", "adjacently tagged enum Tagged", CODES};

Result<Tagged> read_tagged(std::string_view text) {
  Reader reader(text);
  Tagged out;
  if (auto ok = read_adjacent(reader, out, FORM); !ok) return fail(reader.place(std::move(ok.error())));
  if (auto end = reader.finish(); !end) return fail(std::move(end.error()));
  return out;
}

// Data ahead of its tag is held as a buffered value, which is many times larger than its
// text: a large body there fails before it is buffered, wherever the tag would have come.
TEST(AdjacentReading, LargeDataAheadOfTheTagFailsBeforeBuffering) {
  std::string numbers = "[0";
  while (numbers.size() <= MAX_BUFFERED_CONTENT) numbers += ",1234567";
  numbers += "]";

  auto tag_first = read_tagged(R"({"type":"numbers","data":)" + numbers + "}");
  ASSERT_TRUE(tag_first) << tag_first.error().to_string();
  auto& read = std::get<std::vector<std::uint32_t>>(*tag_first);
  EXPECT_EQ(read.back(), 1234567u);

  auto data_first = read_tagged(R"({"data":)" + numbers + R"(,"type":"numbers"})");
  ASSERT_FALSE(data_first);
  EXPECT_EQ(data_first.error().message, "data before the tag is larger than 1048576 bytes");

  auto small = read_tagged(R"({"data":[1,2],"x":{"type":"text"},"type":"numbers"})");
  ASSERT_TRUE(small) << small.error().to_string();
  EXPECT_EQ(std::get<std::vector<std::uint32_t>>(*small), (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace orvel_nuv::json
