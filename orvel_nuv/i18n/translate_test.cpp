#include "orvel_nuv/i18n/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "orvel_nuv/i18n/texts.h"

namespace orvel_nuv::i18n {
namespace {

std::set<std::string_view> keys_of(std::span<const TextEntry> table) {
  std::set<std::string_view> keys;
  for (const auto& entry : table) keys.insert(entry.key);
  return keys;
}

bool is_key_shape(std::string_view key) {
  if (key.size() < 7 || key.size() > 36 || key.front() == '.' || key.back() == '.') return false;
  if (key.find("..") != std::string_view::npos) return false;
  auto dots = std::count(key.begin(), key.end(), '.');
  return (dots == 1 || dots == 2) && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
         });
}

bool has_outer_blank(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  return blank(text.front()) || blank(text.back());
}

TEST(TranslationTable, HasEveryKeyInRussianAndEnglishAndDocumentedKazakhGaps) {
  auto russian = keys_of(russian_texts());
  EXPECT_EQ(russian.size(), 556u);
  EXPECT_EQ(keys_of(english_texts()), russian);

  const std::set<std::string_view> kazakh_gaps = {
      "meta.apartment", "meta.call", "meta.commissioning", "meta.commissioning_date",
      "meta.communication_device", "meta.connection_scheme", "meta.connection_type",
      "meta.contact_persons", "meta.contract_number", "meta.current_frequency",
      "meta.current_measurement_time", "meta.daily_archive", "meta.dismounted", "meta.district",
      "meta.exchange_protocol", "meta.heat_systems", "meta.hourly_archive", "meta.house_number",
      "meta.input_number", "meta.installed", "meta.last_connection", "meta.last_disconnection",
      "meta.last_verification", "meta.network_address", "meta.next_verification",
      "meta.object_type", "meta.polling_frequency", "meta.report_summer", "meta.report_winter",
      "meta.responsible_persons", "meta.scheme_summer", "meta.scheme_winter",
      "meta.service_organization", "meta.service_provider", "meta.specialization",
      "meta.tech_note", "meta.technician", "meta.temperature_schedule", "meta.territory",
      "meta.warnings"};
  ASSERT_EQ(kazakh_gaps.size(), 40u);
  std::set<std::string_view> missing_in_kazakh;
  auto kazakh = keys_of(kazakh_texts());
  std::set_difference(russian.begin(), russian.end(), kazakh.begin(), kazakh.end(),
                      std::inserter(missing_in_kazakh, missing_in_kazakh.end()));
  EXPECT_EQ(missing_in_kazakh, kazakh_gaps);
  EXPECT_TRUE(std::includes(russian.begin(), russian.end(), kazakh.begin(), kazakh.end()));
}

TEST(TranslationTable, KeysAreDottedLowerCaseAndTextsAreTrimmedAndNotEmpty) {
  for (auto table : {russian_texts(), kazakh_texts(), english_texts()}) {
    EXPECT_TRUE(is_lookup_order(table));
    for (const auto& entry : table) {
      EXPECT_TRUE(is_key_shape(entry.key)) << entry.key;
      ASSERT_FALSE(entry.text.empty()) << entry.key;
      EXPECT_FALSE(has_outer_blank(entry.text)) << entry.key;
      bool placeholder = entry.text.find("{h}") != std::string_view::npos;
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
      {"meta.apartment", Language::Kz, "meta.apartment"},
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
