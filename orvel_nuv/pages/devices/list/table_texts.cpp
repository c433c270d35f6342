/*
 * Makes the text of a device's table cells, with missing status and disconnection time handled
 * here and the rest left to the shared device text helpers.
 */
#include "orvel_nuv/pages/devices/list/table_texts.h"

#include <algorithm>

#include "orvel_nuv/models/device_texts.h"
#include "qelt2/core/utf8.h"

namespace orvel_nuv::pages::devices {
namespace {

std::string dash_when_empty(std::string text) { return text.empty() ? std::string("—") : std::move(text); }

}  // namespace

std::array<std::string, 7> device_table_texts(const models::Device& device) {
  // The order must match DEVICE_TABLE_COLUMNS; both arrays have seven entries, but nothing else
  // ties a text to its title.
  return {
      device.name,
      device_number_text(device),
      device_address_text(device),
      device_meta_text(device, "consumer"),
      device_meta_ip_text(device),
      dash_when_empty(device_meta_text(device, "device_status")),
      last_disconnection_text(device_meta_text(device, "last_disconnection")),
  };
}

std::string last_disconnection_text(std::string_view timestamp) {
  // "2024-05-01T10:20:30Z" has 20 bytes and loses its "Z". The zone is dropped, not applied, so
  // the time stays as it was written.
  std::string text(timestamp.size() >= 20 ? qelt2::utf8::truncate_bytes(timestamp, 19) : timestamp);
  std::replace(text.begin(), text.end(), 'T', ' ');
  return text;
}

}  // namespace orvel_nuv::pages::devices
