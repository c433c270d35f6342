#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::i18n {

// One row of a per-language table: a key and its text in that language. A key that has no
// text in a language is simply absent from that language's table.
struct TextEntry {
  std::string_view key;
  std::string_view text;
};

// Tables are sorted by key in byte order so that lookups are a binary search.
constexpr bool is_lookup_order(std::span<const TextEntry> table) {
  return std::adjacent_find(table.begin(), table.end(), [](const TextEntry& a, const TextEntry& b) {
           return a.key >= b.key;
         }) == table.end();
}

// The text of `key`, or `key` itself when the table has no entry for it. Never allocates.
constexpr std::string_view look_up(std::span<const TextEntry> table, std::string_view key) {
  auto found = std::lower_bound(table.begin(), table.end(), key,
                                [](const TextEntry& entry, std::string_view k) { return entry.key < k; });
  return found != table.end() && found->key == key ? found->text : key;
}

// The tables of one set of texts in the three languages.
struct LanguageTables {
  std::span<const TextEntry> ru;
  std::span<const TextEntry> kz;
  std::span<const TextEntry> en;

  constexpr std::span<const TextEntry> of(Language lang) const {
    switch (lang) {
      case Language::Kz: return kz;
      case Language::En: return en;
      case Language::Ru: break;
    }
    return ru;
  }
};

}  // namespace orvel_nuv::i18n
