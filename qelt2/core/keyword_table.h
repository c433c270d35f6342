#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qelt2 {

// One entry of a table from a keyword text to a value.
template <class E>
struct KeywordOf {
  std::string_view text;
  E value;
};

// The value of the entry whose text equals `text` byte for byte.
template <class E, std::size_t N>
constexpr std::optional<E> lookup_keyword(const KeywordOf<E> (&table)[N], std::string_view text) {
  for (const auto& entry : table) {
    if (entry.text == text) return entry.value;
  }
  return std::nullopt;
}

}  // namespace qelt2
