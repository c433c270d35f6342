#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace qelt2::gpu {

// The bytes of a plain value or array, for buffer writes.
template <typename T>
std::span<const std::byte> bytes_of(const T& value) {
  return std::as_bytes(std::span(&value, 1));
}

template <typename T>
std::span<const std::byte> bytes_of(const std::vector<T>& values) {
  return std::as_bytes(std::span(values));
}

template <typename T, std::size_t N>
std::span<const std::byte> bytes_of(const std::array<T, N>& values) {
  return std::as_bytes(std::span(values));
}

}  // namespace qelt2::gpu
