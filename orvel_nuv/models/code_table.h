#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvel_nuv::models {

// The code texts of an enumeration, in variant order: the enum's value is the row number.
template <typename E, std::size_t N>
struct CodeTable {
  std::array<std::string_view, N> codes;

  constexpr std::string_view code(E value) const { return codes[static_cast<std::size_t>(value)]; }
  constexpr std::optional<E> find(std::string_view text) const {
    for (std::size_t i = 0; i < N; ++i)
      if (codes[i] == text) return static_cast<E>(i);
    return std::nullopt;
  }
};

}  // namespace orvel_nuv::models
