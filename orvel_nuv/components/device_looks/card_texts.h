#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::components::device_looks {

// How a resource kind is shown: its text key, icon glyph and colour class.
struct ResourceLook {
  std::string_view text_key;
  std::string_view glyph;
  std::string_view colour_class;
};

// In the order of `ResourceType`.
inline constexpr std::array<ResourceLook, 5> RESOURCE_LOOKS{{
    {"resource.cold_water", "\uE798", "t-res-cold-water"},
    {"resource.hot_water", "\uEB46", "t-res-hot-water"},
    {"resource.heating", "\uEF55", "t-res-heating"},
    {"resource.electricity", "\uEA0B", "t-res-electricity"},
    {"resource.automation", "\uE064", "t-res-automation"},
}};

const ResourceLook& resource_look(models::ResourceType resource);

// The texts of a device card; each that comes out empty reads "—".
struct DeviceCardTexts {
  std::string resource;
  std::string number;
  std::string address;
  std::string ip;
  std::string status;

  bool operator==(const DeviceCardTexts&) const = default;
};

DeviceCardTexts device_card_texts(const models::Device& device, i18n::Language lang);

// One reading badge: glyph, state class and text.
struct ReadingBadge {
  std::string_view glyph;
  std::string_view state_class;
  std::string text;

  bool operator==(const ReadingBadge&) const = default;
};

// "count/expected", by how much of what was expected has been read.
ReadingBadge reading_badge_of(std::uint32_t count, std::uint32_t expected, std::string_view glyph);
// The error count alone, marked as an error when it is not 0.
ReadingBadge error_badge_of(std::uint32_t errors);
// Hourly, daily, monthly (one record expected) and errors; zeros for a device without status.
std::array<ReadingBadge, 4> device_reading_badges(const json::Uuid& device_id,
                                                  const models::ReadingStatusIndex& statuses);

}  // namespace orvel_nuv::components::device_looks
