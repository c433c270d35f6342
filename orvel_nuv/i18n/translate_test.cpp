/*
 * Checks the text tables as data first, then the lookup over them. The table tests require the
 * same keys in all three languages, keys in lookup order and of one shape, and texts that are
 * trimmed and not empty. The lookup tests compare chosen texts and make sure an unknown key
 * returns the caller's own view.
 */
#include "orvel_nuv/i18n/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvel_nuv/i18n/texts.h"

namespace orvel_nuv::i18n {
namespace {

// The keys of `source` that `table` has no entry for.
std::vector<std::string_view> keys_missing_in(std::span<const TextEntry> table, std::span<const TextEntry> source) {
  std::vector<std::string_view> missing;
  for (const auto& entry : source) {
    // The binary search relies on `table` being sorted by key, which the `is_lookup_order` check
    // below covers for each language.
    if (!std::ranges::binary_search(table, entry.key, {}, &TextEntry::key)) missing.push_back(entry.key);
  }
  return missing;
}

bool is_key_shape(std::string_view key) {
  // The size test comes first, so `front()` and `back()` are not reached for an empty key.
  // "btn.save", with 8 characters and one dot, passes.
  if (key.size() < 7 || key.size() > 36 || key.front() == '.' || key.back() == '.') return false;
  if (key.find("..") != std::string_view::npos) return false;
  auto dots = std::count(key.begin(), key.end(), '.');
  return (dots == 1 || dots == 2) && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
         });
}

bool has_outer_blank(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  // `text` must not be empty, since `front()` and `back()` need a character.
  return blank(text.front()) || blank(text.back());
}

TEST(TranslationTable, EveryLanguageHasEveryKeyOfTheOthers) {
  struct Named {
    std::string_view name;
    std::span<const TextEntry> table;
  };
  const Named tables[] = {{"ru", russian_texts()}, {"kz", kazakh_texts()}, {"en", english_texts()}};
  // Both directions of each pair are compared, so a key added to one language alone is reported; a
  // table compared with itself adds nothing.
  for (const Named& from : tables) {
    for (const Named& to : tables)
      EXPECT_EQ(keys_missing_in(to.table, from.table), std::vector<std::string_view>{})
          << "keys of " << from.name << " that " << to.name << " lacks";
  }
}

TEST(TranslationTable, KeysAreDottedLowerCaseAndTextsAreTrimmedAndNotEmpty) {
  for (auto table : {russian_texts(), kazakh_texts(), english_texts()}) {
    EXPECT_TRUE(is_lookup_order(table));
    for (const auto& entry : table) {
      EXPECT_TRUE(is_key_shape(entry.key)) << entry.key;
      // ASSERT rather than EXPECT: it leaves the test before `has_outer_blank` would touch an
      // empty text.
      ASSERT_FALSE(entry.text.empty()) << entry.key;
      EXPECT_FALSE(has_outer_blank(entry.text)) << entry.key;
      bool placeholder = entry.text.find("{h}") != std::string_view::npos;
      // Holds both ways: the traffic period text must contain "{h}" in each language, and no other
      // text may.
      EXPECT_EQ(placeholder, entry.key == "dashboard.traffic.period_h") << entry.key;
    }
  }
}

TEST(Translate, GivesTheTextOfEachLanguage) {
  struct Case {
    std::string_view key;
    Language lang;
    std::string_view text;
  };
  const Case cases[] = {
      {"btn.save", Language::Ru, "Сохранить"},
      {"btn.save", Language::Kz, "Сақтау"},
      {"btn.save", Language::En, "Save"},
      {"meta.apartment", Language::Ru, "Квартира"},
      {"meta.apartment", Language::En, "Apartment"},
      {"meta.apartment", Language::Kz, "Пәтер"},
      {"meta.address", Language::Kz, "Мекенжайы"},
      {"page.dashboard", Language::Ru, "Dashboard"},
      {"page.dashboard", Language::Kz, "Dashboard"},
      {"unit.mb", Language::En, "МБ"},
      {"dashboard.traffic.period_h", Language::En, "last {h}h"},
      {"auth.error.network", Language::Kz, "Сервермен байланыс жоқ"},
      {"device.vzlet_tsrv03x", Language::En, "Vzlet TSRV-03x"},
      {"resource.hot_water", Language::Kz, "ЫАС"},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.key, c.lang), c.text) << c.key;
}

TEST(Translate, UnknownKeyComesBackAsTheSameView) {
  // "btn.sav" is a prefix of a real key, so the search can stop at a longer neighbour; only the
  // equality check in `look_up` turns it down.
  const std::string owned[] = {"", "BTN.SAVE", "btn.save ", " btn.save", "btn.sav", "nope.key.at.all"};
  for (const auto& key : owned) {
    for (auto lang : {Language::Ru, Language::Kz, Language::En}) {
      auto text = translate(key, lang);
      EXPECT_EQ(text.data(), key.data());
      EXPECT_EQ(text.size(), key.size());
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::i18n
