/*
 * Computes a keyed 64-bit hash: the message is mixed into four state words eight bytes at a time,
 * then a last word with the tail and the length, and the state is folded into one value.
 */
#include "qelt2/core/siphash.h"

#include <bit>

namespace qelt2 {
namespace {

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void compress(std::uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  }
};

// Shifting gives the same word on any host byte order. `count` is at most 8, and 0 gives 0.
std::uint64_t read_le(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  return word;
}

}  // namespace

std::uint64_t siphash13(std::span<const std::uint8_t> message, std::uint64_t key0, std::uint64_t key1) {
  SipState s{key0 ^ 0x736f6d6570736575ULL, key1 ^ 0x646f72616e646f6dULL, key0 ^ 0x6c7967656e657261ULL,
             key1 ^ 0x7465646279746573ULL};
  const std::size_t whole = message.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) s.compress(read_le(message.data() + i, 8));
  // Eleven bytes make one whole word and a tail of three, with 11 in the top byte. A tail has at
  // most seven bytes, so it never reaches the length.
  const std::uint64_t last =
      (std::uint64_t{message.size() & 0xff} << 56) | read_le(message.data() + whole, message.size() - whole);
  s.compress(last);
  s.v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace qelt2
