/*
 * Checks the passport table against the translations, the labels of listed and unlisted keys, and
 * the exact shape a date-time must have to be shortened.
 */
#include "orvel_nuv/pages/devices/detail/field_groups.h"

#include <gtest/gtest.h>

#include <string>

#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::devices {
namespace {

// Relies on translate giving back the key itself when it has no text for it, so a label equal to
// its key means a missing translation.
TEST(FieldGroups, EveryKeyTheDeviceScreenShowsHasALabelInEachLanguage) {
  for (const FieldGroup& group : FIELD_GROUPS)
    for (const std::string_view key : group.keys)
      for (const i18n::Language lang : {i18n::Language::Ru, i18n::Language::Kz, i18n::Language::En}) {
        const std::string label_key = "meta." + std::string(key);
        EXPECT_NE(i18n::translate(label_key, lang), label_key) << key << " in language " << static_cast<int>(lang);
      }
}

TEST(FieldGroups, ListedKeysAreLabelledByTheirTranslationAndOthersByADash) {
  EXPECT_EQ(device_passport_meta_fields("current_measurement_time", i18n::Language::En),
            std::string(i18n::translate("meta.current_measurement_time", i18n::Language::En)));
  EXPECT_NE(device_passport_meta_fields("city", i18n::Language::Ru), "meta.city");
  EXPECT_EQ(device_passport_meta_fields("floor", i18n::Language::Ru), "—");
  // Differs from the listed key only in case, which is enough to make it unlisted.
  EXPECT_EQ(device_passport_meta_fields("City", i18n::Language::Ru), "—");
  EXPECT_TRUE(is_passport_key("dtu_note"));
  EXPECT_FALSE(is_passport_key("channels"));
}

// The first two inputs have 20 and 19 bytes and are shortened; the third has 18 and is too short.
// The next ones fail at byte 4 ('/') and at byte 10 (a space). In the case with \xD0\x96 those two
// bytes stand at 18 and 19, so keeping 19 bytes would split them.
TEST(FieldGroups, OnlyAStoredDateTimeLosesItsTAndZone) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"2024-03-05T08:30:00Z", "2024-03-05 08:30:00"},
      {"2024-03-05T08:30:00", "2024-03-05 08:30:00"},
      {"2024-03-05T08:30:0", "2024-03-05T08:30:0"},
      {"2024-03-05", "2024-03-05"},
      {"2024/03/05T08:30:00Z", "2024/03/05T08:30:00Z"},
      {"2024-03-05 08:30:00Z", "2024-03-05 08:30:00Z"},
      // Byte 19 inside a character: the text is not cut there.
      {"2024-03-05T08:30:0\xD0\x96", "2024-03-05T08:30:0\xD0\x96"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(passport_date_time_text(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
