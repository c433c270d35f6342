#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::pages::devices {

// One card of passport entries: its title key and its metadata keys in order.
struct FieldGroup {
  std::string_view title_key;
  std::initializer_list<std::string_view> keys;
};

// The passport groups in card order; the connection group's keys show in the connection card.
inline constexpr std::string_view CONNECTION_GROUP = "group.connection";
extern const std::array<FieldGroup, 6> FIELD_GROUPS;

// Whether some group lists the key; any other key is a custom field.
bool is_passport_key(std::string_view key);
// The translated "meta.<key>" of a listed key, "—" for any other.
std::string device_passport_meta_fields(std::string_view key, i18n::Language lang);
// A stored date-time ("2024-03-05T08:30:00Z") as "2024-03-05 08:30:00"; any other text as it is.
std::string passport_date_time_text(const std::string& text);

}  // namespace orvel_nuv::pages::devices
