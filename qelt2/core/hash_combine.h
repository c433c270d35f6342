#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace qelt2 {

// Folds one more value into a running hash.
inline void hash_combine(std::size_t& seed, std::uint64_t value) {
  seed ^= std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace qelt2
