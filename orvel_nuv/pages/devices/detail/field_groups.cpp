/*
 * Holds the table that sorts the known passport keys into cards, and the helpers that use it to
 * tell listed keys from custom ones and to label them. A separate helper shortens stored
 * date-times for display.
 */
#include "orvel_nuv/pages/devices/detail/field_groups.h"

#include <algorithm>

#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::devices {

// The order is the card order, and the view also picks each card's expanded flag by this index. A
// key may stand in two groups, as "communication_device" does, and then shows in both. A new key
// needs a "meta." text in each language.
const std::array<FieldGroup, 6> FIELD_GROUPS{{
    {"group.general", {"device_number", "type", "name", "version", "device_status", "tech_note", "note"}},
    {CONNECTION_GROUP,
     {"connection_type", "ip_address", "port", "gsm_number", "call", "network_address", "exchange_protocol",
      "polling_frequency", "hourly_archive", "communication_device"}},
    {"group.location",
     {"consumer", "address", "city", "street", "house_number", "apartment", "input_number", "contract_number",
      "district", "territory", "object_type"}},
    {"group.service",
     {"service_organization", "technician", "specialization", "service_provider", "contact_persons",
      "responsible_persons"}},
    {"group.dtu",
     {"communication_device", "dtu_model", "dtu_software", "dtu_hardware_version", "dtu_serial_imei", "dtu_status",
      "dtu_note"}},
    {"group.verification",
     {"installed", "dismounted", "last_connection", "last_disconnection", "last_verification", "next_verification",
      "commissioning", "commissioning_date", "scheme_winter", "scheme_summer", "heat_systems", "connection_scheme",
      "temperature_schedule", "daily_archive", "report_winter", "report_summer", "status_code", "warnings",
      "current_frequency", "current_measurement_time"}},
}};

// The match is exact, including case: "city" is listed, "City" is not.
bool is_passport_key(std::string_view key) {
  return std::ranges::any_of(FIELD_GROUPS,
                             [key](const FieldGroup& group) { return std::ranges::find(group.keys, key) != group.keys.end(); });
}

std::string device_passport_meta_fields(std::string_view key, i18n::Language lang) {
  if (!is_passport_key(key)) return "—";
  return std::string(i18n::translate("meta." + std::string(key), lang));
}

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0x96 & 0xC0 is 0x80, so no character starts
// there, while 'Z' (0x5A) gives 0x40 and does start one. The end of the text counts as a boundary.
bool starts_character(const std::string& text, std::size_t at) {
  return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

}  // namespace

std::string passport_date_time_text(const std::string& text) {
  // The length test comes first because the others index into the text. Only the shape is checked,
  // not the digits. Byte 10 is an ASCII 'T', so of the cuts only those at 11 and 19 could fall
  // inside a character.
  if (text.size() < 19 || text[4] != '-' || text[10] != 'T' || !starts_character(text, 11) || !starts_character(text, 19))
    return text;
  // Ten bytes of date, then eight of time from byte 11; whatever follows byte 18, such as a zone
  // or a fraction, is dropped.
  return text.substr(0, 10) + " " + text.substr(11, 8);
}

}  // namespace orvel_nuv::pages::devices
