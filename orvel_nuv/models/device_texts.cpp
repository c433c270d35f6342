/*
 * Builds the texts that device views show, mostly by preferring a metadata entry and falling back
 * to a field of the device. The metadata path is shared: look up the value, turn it into text, and
 * treat an empty result as if the entry were absent. That is why null, an empty string and a
 * missing key all lead to the same fallback.
 */
#include "orvel_nuv/models/device_texts.h"

#include <variant>

#include "orvel_nuv/json/float_text.h"
#include "orvel_nuv/json/value.h"
#include "orvel_nuv/json/writer.h"

namespace orvel_nuv::models {

namespace {

// `kind` tells which of the number's members to read. Floats leave the switch and go through
// float_text, which keeps a whole value recognisable as a float: 3.0 stays "3.0" and 1e2 becomes
// "100.0".
std::string number_text(const json::Number& number) {
  switch (number.kind) {
    case json::Number::Kind::Unsigned: return std::to_string(number.u);
    case json::Number::Kind::Signed: return std::to_string(number.i);
    case json::Number::Kind::Float: break;
  }
  return json::float_text(number.f);
}

}  // namespace

std::string meta_value_text(const json::Value& value) {
  if (value.is_null()) return {};
  if (const bool* flag = value.as_bool()) return *flag ? "Да" : "Нет";
  if (const json::Number* number = value.as_number()) return number_text(*number);
  if (const std::string* text = value.as_string()) return *text;
  // Only arrays and objects get this far, since each scalar kind has returned above.
  json::Writer writer(json::Writer::Style::Compact);
  json::write_value(writer, value);
  return writer.take();
}

// The pointer refers into the device's own map, so it must not outlive the device or the removal
// of that entry.
const json::Value* device_meta_value(const models::Device& device, std::string_view key) {
  const auto entry = device.metadata.find(std::string(key));
  return entry == device.metadata.end() ? nullptr : &entry->second;
}

std::string device_meta_text(const models::Device& device, std::string_view key) {
  const json::Value* value = device_meta_value(device, key);
  return value ? meta_value_text(*value) : std::string();
}

// The street alone decides: without it, city and house number are ignored even when present. A
// space is added only next to a part that exists, so a missing city leaves no leading blank.
std::string device_address_text(const models::Device& device) {
  std::string street = device_meta_text(device, "street");
  if (street.empty()) return device.location.value_or(std::string());
  std::string line = device_meta_text(device, "city");
  if (!line.empty()) line += ' ';
  line += street;
  if (std::string house = device_meta_text(device, "house_number"); !house.empty()) {
    line += ' ';
    line += house;
  }
  return line;
}

std::string device_meta_ip_text(const models::Device& device) {
  if (std::string ip = device_meta_text(device, "ip_address"); !ip.empty()) return ip;
  if (const auto* listening = std::get_if<models::ServerConnection>(&device.connection)) {
    return ":" + std::to_string(listening->listen_port);
  }
  // With the listening case handled above, the client is the one alternative left, so std::get
  // finds it. The host may itself be empty.
  return std::get<models::ClientConnection>(device.connection).host;
}

std::string device_number_text(const models::Device& device) {
  std::string number = device_meta_text(device, "device_number");
  if (number.empty()) return device.serial_number.value_or(std::string());
  return number;
}

std::string device_history_label(const models::Device& device) {
  const std::string number = device_number_text(device);
  return number.empty() ? device.name : device.name + " #" + number;
}

std::uint16_t device_port(const models::Device& device) {
  if (const auto* dialled = std::get_if<models::ClientConnection>(&device.connection)) return dialled->port;
  return std::get<models::ServerConnection>(device.connection).listen_port;
}

// Uses find so that asking about an unknown device adds no entry to the index.
std::uint32_t device_error_count(const models::ReadingStatusIndex& statuses, const json::Uuid& device_id) {
  const auto status = statuses.find(device_id);
  return status == statuses.end() ? 0 : status->second.error_count;
}

}  // namespace orvel_nuv::models
