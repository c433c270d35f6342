#pragma once

#include <cstdint>
#include <span>

namespace qelt2 {

// SipHash-1-3 (one compression round, three finalisation rounds) of the bytes under a 128-bit
// key given as two little-endian halves.
std::uint64_t siphash13(std::span<const std::uint8_t> message, std::uint64_t key0 = 0, std::uint64_t key1 = 0);

}  // namespace qelt2
