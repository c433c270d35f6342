/*
 * Checks the device-type functions against DEVICE_MODELS, the table whose row numbers double as
 * the values of the Model enum. A known type is taken through its code, display name and row
 * number and back, while text that matches no code travels as a Custom model holding that text.
 * The later tests convert whole lists of rows and types and compare the select options for models
 * and resources.
 */
#include "orvel_nuv/components/device_looks/device_models.h"

#include <gtest/gtest.h>

#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::components::device_looks {
namespace {

using models::DeviceType;
using Model = DeviceType::Model;

DeviceType custom(std::string text) { return DeviceType{Model::Custom, std::move(text)}; }

TEST(DeviceModels, EveryRowRoundTripsThroughCodeNameAndIndex) {
  // Enumerator number n has to stand for row n, as the cast of the row number to Model expects.
  for (std::size_t row = 0; row < DEVICE_MODELS.size(); ++row) {
    const DeviceType type = device_type_from_code(DEVICE_MODELS[row].code);
    EXPECT_EQ(type.model, static_cast<Model>(row));
    EXPECT_EQ(device_type_code(type), DEVICE_MODELS[row].code);
    EXPECT_EQ(device_type_display_name(type), DEVICE_MODELS[row].display_name);
    EXPECT_EQ(device_type_from_display_name(DEVICE_MODELS[row].display_name), type);
    EXPECT_EQ(device_type_table_index(type), row);
  }
}

TEST(DeviceModels, DisplayNamesAreTheExactTexts) {
  EXPECT_EQ(DEVICE_MODELS[2].display_name, "Взлёт ТСРВ-03x");  // ё, and a Latin x at the end
  EXPECT_EQ(DEVICE_MODELS[12].display_name, "СПТ941");
  EXPECT_EQ(DEVICE_MODELS[14].display_name, "УВР-Т М2");
  EXPECT_EQ(device_type_code(DeviceType{Model::Ergomera125, {}}), "ergomera125");
}

TEST(DeviceModels, UnknownCodesBecomeCustomModelsCarryingTheText) {
  // "TV7" and "tv7 " miss the code "tv7" by case and by one space: codes are neither folded nor
  // trimmed.
  for (std::string code : {"", "TV7", "tv7 ", "karat"}) {
    const DeviceType type = device_type_from_code(code);
    EXPECT_EQ(type, custom(code)) << code;
    EXPECT_EQ(device_type_code(type), code);
    EXPECT_EQ(device_type_table_index(type), std::nullopt);
  }
}

// The display name is looked up through the custom text, the row number through the model alone,
// so custom("tv7") has the first but not the second.
TEST(DeviceModels, CustomTextThatIsACodeShowsTheModelNameButHasNoRow) {
  EXPECT_EQ(device_type_display_name(custom("tv7")), "ТВ7");
  EXPECT_EQ(device_type_table_index(custom("tv7")), std::nullopt);
  EXPECT_EQ(device_type_display_name(custom("my meter")), "—");
  EXPECT_EQ(device_type_display_name(custom("")), "—");
}

TEST(DeviceModels, DisplayNameLookupIsByteExact) {
  EXPECT_EQ(device_type_from_display_name("Orvel Automatic"), (DeviceType{Model::OrvelAutomatic, {}}));
  // Near misses: a hyphen, a trailing space, a doubled space, е in place of ё, and a code where a
  // display name is wanted.
  for (const char* text : {"", "ТВ-7", "ТВ7 ", "УВР-Т  М2", "Взлет ТСРВ-03x", "tv7"}) {
    EXPECT_EQ(device_type_from_display_name(text), std::nullopt) << text;
  }
}

TEST(DeviceModels, RowNumbersConvertInOrderSkippingWhatHasNoRow) {
  // Row 16 is one past the last row and drops out, so three row numbers give two types, still in
  // the order asked for.
  const std::size_t rows[] = {0, 16, 15};
  EXPECT_EQ(collect_device_types(rows), (std::vector<DeviceType>{{Model::Karat307, {}}, {Model::OrvelAutomatic, {}}}));
  // The custom "sks3" drops out although its text is a code, which leaves rows 11 and 1.
  const DeviceType types[] = {{Model::Magika, {}}, custom("sks3"), {Model::Sks3, {}}};
  EXPECT_EQ(device_type_indices(types), (std::vector<std::size_t>{11, 1}));
}

TEST(DeviceModels, OptionListsFollowTheirTables) {
  const auto models = collect_select_options();
  ASSERT_EQ(models.size(), 16u);
  EXPECT_EQ(models[0], (qelt2::widgets::input::DropdownItem{"karat307", "Карат-307", std::nullopt, false}));
  EXPECT_EQ(models[15].value, "orvel_automatic");

  const auto resources = collect_translated_select_options(i18n::Language::En);
  ASSERT_EQ(resources.size(), 5u);
  EXPECT_EQ(resources[0], (qelt2::widgets::input::DropdownItem{"heating", "Heating", std::nullopt, false}));
  EXPECT_EQ(resources[1].value, "cold_water");
  EXPECT_EQ(resources[4].label, "Automation");
  EXPECT_EQ(collect_translated_select_options(i18n::Language::Ru)[0].label,
            i18n::translate("resource.heating", i18n::Language::Ru));
}

}  // namespace
}  // namespace orvel_nuv::components::device_looks
