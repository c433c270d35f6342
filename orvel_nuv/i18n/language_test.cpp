/*
 * Runs a table of spellings through the parser, then sends each language through its written code
 * and back, so the two functions cannot drift apart.
 */
#include "orvel_nuv/i18n/language.h"

#include <gtest/gtest.h>

namespace orvel_nuv::i18n {
namespace {

TEST(Language, FromSettingAcceptsOnlyExactCodes) {
  struct Case {
    std::string_view text;
    Language lang;
  };
  // Matching neither folds case nor trims, so "Kz" and "kz " fall to Russian just as "" and
  // "english" do.
  const Case cases[] = {{"kz", Language::Kz}, {"KZ", Language::Kz}, {"en", Language::En},
                        {"EN", Language::En}, {"ru", Language::Ru}, {"RU", Language::Ru},
                        {"", Language::Ru},   {"Kz", Language::Ru}, {"eN", Language::Ru},
                        {"kz ", Language::Ru}, {"english", Language::Ru}};
  for (const auto& c : cases) EXPECT_EQ(language_from_setting(c.text), c.lang) << c.text;
}

TEST(Language, CodeIsCapitalAndReadsBack) {
  for (auto lang : {Language::Ru, Language::Kz, Language::En})
    EXPECT_EQ(language_from_setting(language_code(lang)), lang);
  EXPECT_EQ(language_code(Language::Kz), "KZ");
  EXPECT_EQ(language_code(Language::Ru), "RU");
  EXPECT_EQ(language_code(Language::En), "EN");
}

}  // namespace
}  // namespace orvel_nuv::i18n
