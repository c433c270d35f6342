#include "qelt2/core/siphash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qelt2 {
namespace {

// Reference values of SipHash-1-3 under the all-zero key (as the standard Rust hasher gives).
TEST(SipHash13, MatchesReferenceValues) {
  EXPECT_EQ(siphash13({}), 0xd1fba762150c532cULL);
  const std::vector<std::uint8_t> eleven{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(siphash13(eleven), 0x170597e73eb4d0e9ULL);
}

TEST(SipHash13, EveryByteCounts) {
  std::vector<std::uint8_t> message(16, 0);
  const std::uint64_t base = siphash13(message);
  for (std::size_t i = 0; i < message.size(); ++i) {
    message[i] = 1;
    EXPECT_NE(siphash13(message), base) << i;
    message[i] = 0;
  }
}

}  // namespace
}  // namespace qelt2
