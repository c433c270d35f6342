/*
 * Works out the texts and badges of a device card as plain values, without touching any widget.
 * The card texts come from the device record and the translations, with a dash put in wherever a
 * text is empty. The badges come from the reading status index, where counts are turned into a
 * state class and a short text.
 */
#include "orvel_nuv/components/device_looks/card_texts.h"

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/device_texts.h"

namespace orvel_nuv::components::device_looks {

namespace {

std::string or_dash(std::string text) { return text.empty() ? std::string("—") : text; }

}  // namespace

const ResourceLook& resource_look(models::ResourceType resource) {
  // The enum value is the row number, so a new resource kind needs its look at the same position
  // in the table.
  return RESOURCE_LOOKS[static_cast<std::size_t>(resource)];
}

DeviceCardTexts device_card_texts(const models::Device& device, i18n::Language lang) {
  return DeviceCardTexts{
      .resource = or_dash(std::string(i18n::translate(resource_look(device.resource_type).text_key, lang))),
      .number = or_dash(device_number_text(device)),
      .address = or_dash(device_address_text(device)),
      .ip = or_dash(device_meta_ip_text(device)),
      .status = or_dash(device_meta_text(device, "device_status")),
  };
}

ReadingBadge reading_badge_of(std::uint32_t count, std::uint32_t expected, std::string_view glyph) {
  std::string_view state = "badge-reading-partial";
  // Has to be tested first: any count is >= 0, so 0/0 would otherwise pass as complete. With 744
  // expected, 744 and 800 are ok, 0 is empty, and 10 keeps the initial partial state.
  if (expected == 0) {
    state = "badge-reading-na";
  } else if (count >= expected) {
    state = "badge-reading-ok";
  } else if (count == 0) {
    state = "badge-reading-empty";
  }
  return ReadingBadge{glyph, state, std::to_string(count) + "/" + std::to_string(expected)};
}

ReadingBadge error_badge_of(std::uint32_t errors) {
  return ReadingBadge{"\uE002", errors ? "badge-reading-error" : "badge-reading-empty", std::to_string(errors)};
}

std::array<ReadingBadge, 4> device_reading_badges(const json::Uuid& device_id,
                                                  const models::ReadingStatusIndex& statuses) {
  const auto entry = statuses.find(device_id);
  const models::DeviceReadingStatus status = entry == statuses.end() ? models::DeviceReadingStatus{} : entry->second;
  // The expected monthly count is set here: a device with a status and no monthly record shows 0/1
  // as empty, while one without a status shows 0/0 as not applicable.
  const std::uint32_t monthly_expected = entry == statuses.end() ? 0 : 1;
  return {
      reading_badge_of(status.hourly_count, status.hourly_expected, "\uE8B5"),
      reading_badge_of(status.daily_count, status.daily_expected, "\uE8DF"),
      reading_badge_of(status.monthly_count, monthly_expected, "\uE935"),
      error_badge_of(status.error_count),
  };
}

}  // namespace orvel_nuv::components::device_looks
