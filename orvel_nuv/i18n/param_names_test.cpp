/*
 * Checks parameter names in three ways: chosen codes against their exact texts, a generated list
 * of codes against a count of named ones per language, and misspelt codes against the view passed
 * in. The lookup reports a missing text only by returning the code itself, so the tests detect a
 * gap by comparing the result with its input. Adding or removing a text therefore usually means
 * changing the counts as well as the chosen rows.
 */
#include "orvel_nuv/i18n/param_names.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel_nuv::i18n {
namespace {

TEST(ParamDisplayName, GivesTheTableTextOrTheCode) {
  struct Case {
    std::string_view code;
    Language lang;
    std::string_view text;
  };
  // Rows whose text equals their code pin a missing entry: "volume_1_ta1" has none in any
  // language, while "mass_1_ta1_total" has Russian and Kazakh results but no English one.
  // "schema_ta2" shows Kazakh text that differs from the Russian.
  const Case cases[] = {
      {"mass", Language::Ru, "Масса"},
      {"mass", Language::Kz, "Масса"},
      {"mass", Language::En, "Mass"},
      {"mass_1_ta1_total", Language::Ru, "Масса М1 ТА1 (итог)"},
      {"mass_1_ta1_total", Language::Kz, "Масса М1 ТА1 (итог)"},
      {"mass_1_ta1_total", Language::En, "mass_1_ta1_total"},
      {"mass_3_ta2", Language::En, "Mass M3 TA2"},
      {"volume_1_ta1", Language::Ru, "volume_1_ta1"},
      {"volume_1_ta1", Language::En, "volume_1_ta1"},
      {"volume_1_ta2", Language::Ru, "Объём В1 ТА2"},
      {"volume_1_ta1_total", Language::En, "Vol. V1 TA1 (total)"},
      {"volume_2_ta1_total", Language::Ru, "Объём В2 ТА1 (итог)"},
      {"volume_2_ta1_total", Language::En, "volume_2_ta1_total"},
      {"mass_diff_ta2_total", Language::Ru, "Разн.масс ТА2 (итог)"},
      {"time_hot_flow_ta2_total", Language::Ru, "Вр.гор.поток ТА2 (итог)"},
      {"ns_flag_tb2", Language::En, "NS TB2"},
      {"impulse_3_ta2", Language::Ru, "Импульс И3 ТА2"},
      {"pressure_2_ta1", Language::Ru, "Давл. P2 ТА1"},
      {"current_a", Language::En, "Ток A"},
      {"relay_3", Language::En, "Реле 3"},
      {"schema_ta2", Language::Ru, "Схема ТА2"},
      {"schema_ta2", Language::Kz, "Schema TA2"},
      {"volume_2_ta1_total", Language::Kz, "Объём В2 ТА1 (итог)"},
      {"volume_1_ta1", Language::Kz, "volume_1_ta1"},
      {"cos_phi", Language::En, "cos φ"},
  };
  for (const auto& c : cases) EXPECT_EQ(param_display_name(c.code, c.lang), c.text) << c.code;
}

TEST(ParamDisplayName, CountsOfTextsPerLanguage) {
  // Every code the server names, as the families build them.
  std::vector<std::string> codes;
  auto family = [&](std::string_view prefix, std::initializer_list<int> indexes, std::string_view channel,
                    std::initializer_list<int> channels, std::string_view suffix) {
    // Index 0 stands for no index part: "mass_diff" with {0}, "ta", {1, 2} and "_total" gives
    // "mass_diff_ta1_total" and "mass_diff_ta2_total", whereas "mass" with index 1 gives
    // "mass_1_ta1_total".
    for (int i : indexes)
      for (int c : channels)
        codes.push_back(std::string(prefix) + (i ? "_" + std::to_string(i) : "") + "_" +
                        std::string(channel) + std::to_string(c) + std::string(suffix));
  };
  for (std::string_view suffix : {"", "_total"}) {
    family("mass", {1, 2, 3}, "ta", {1, 2}, suffix);
    family("volume", {1, 2, 3}, "ta", {1, 2}, suffix);
    for (std::string_view base : {"heat_supply", "heat_return", "mass_diff", "time_hot_flow", "time_cold_loop"})
      family(base, {0}, "ta", {1, 2}, suffix);
  }
  family("flow", {1, 2, 3}, "ta", {1, 2}, "");
  family("pressure", {1, 2}, "ta", {1, 2}, "");
  for (std::string_view base : {"temp_diff", "ns_duration", "schema"}) family(base, {0}, "ta", {1, 2}, "");
  family("ns_flag", {0}, "tb", {1, 2}, "");
  family("impulse", {1, 2, 3}, "ta", {2}, "");
  for (std::string_view code :
       {"active_energy", "cos_phi", "current_a", "current_b", "current_c", "discrete_1", "discrete_1_total",
        "energy", "firmware_version", "flow_rate", "flow_rate_ta1", "frequency", "humidity", "input_1", "mass",
        "model", "power", "pressure_3", "pump_status", "reactive_energy", "relay_1", "relay_2", "relay_3",
        "relay_4", "temp_ambient", "temp_cold", "temp_cold_ta1", "temp_return_ta1", "temp_supply_ta1",
        "temperature", "temperature_outdoor", "temperature_return", "temperature_supply", "valve_1_position",
        "valve_2_position", "voltage_a", "voltage_b", "voltage_c", "volume"})
    codes.emplace_back(code);

  auto named = [&](Language lang) {
    int count = 0;
    // A text spelled exactly like its code would count as unnamed here.
    for (const auto& code : codes) count += param_display_name(code, lang) != code;
    return count;
  };
  // The suffix loop adds 22 codes per pass, 44 in all; the families after it add 21 and the single
  // codes 39, which makes 104.
  EXPECT_EQ(codes.size(), 104u);  // the families above include volume_1_ta1, which has no entry
  EXPECT_EQ(named(Language::Ru), 103);
  EXPECT_EQ(named(Language::Kz), 103);
  EXPECT_EQ(named(Language::En), 103 - 22);
}

TEST(ParamDisplayName, CodeWithOtherSpellingComesBackAsTheSameView) {
  for (Language lang : {Language::Ru, Language::Kz})
    for (std::string code : {"MASS", " mass", "mass ", "mass_1", "ta1", ""}) {
      // Equal pointers prove that the caller's view came back rather than an equal string from
      // elsewhere; `code` outlives `text` within each pass.
      auto text = param_display_name(code, lang);
      EXPECT_EQ(text.data(), code.data());
      EXPECT_EQ(text.size(), code.size());
    }
}

}  // namespace
}  // namespace orvel_nuv::i18n
