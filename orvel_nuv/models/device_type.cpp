/*
 * Converts a DeviceType to and from JSON, where a model code is a plain string and a custom model
 * is {"custom": text}. The enum value doubles as the index into CODES in both directions, so the
 * two lists must keep the same order: Tv7 is 13, and so is "tv7".
 */
#include "orvel_nuv/models/device_type.h"

namespace orvel_nuv::models {

json::Value DeviceType::to_value() const {
  const auto& codes = json::Codec<DeviceType>::CODES;
  if (model != Model::Custom) return json::Value(std::string(codes[static_cast<std::size_t>(model)]));
  return json::Value(json::Value::Object{{"custom", json::Value(custom)}});
}

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

using models::DeviceType;

Result<void> Codec<DeviceType>::read(Reader& r, DeviceType& out) {
  auto start = begin_code(r, CODES);
  if (!start) return fail(std::move(start.error()));
  out.model = static_cast<DeviceType::Model>(start->index);
  // Only `custom` carries a text; a model code accepts no payload beyond null.
  auto payload = out.model == DeviceType::Model::Custom ? text_payload(r, *start, out.custom) : unit_payload(r, *start);
  if (!payload) return payload;
  return end_code(r, *start);
}

Result<void> Codec<DeviceType>::read(const Value& v, DeviceType& out) {
  auto start = begin_code(v, CODES);
  if (!start) return fail(std::move(start.error()));
  out.model = static_cast<DeviceType::Model>(start->index);
  return out.model == DeviceType::Model::Custom ? text_payload(*start, out.custom) : unit_payload(*start);
}

// Must produce the same shape as to_value, which builds it separately.
void Codec<DeviceType>::write(Writer& w, const DeviceType& v) {
  if (v.model != DeviceType::Model::Custom) {
    w.string(CODES[static_cast<std::size_t>(v.model)]);
    return;
  }
  w.begin_object();
  w.key("custom");
  w.string(v.custom);
  w.end_object();
}

}  // namespace orvel_nuv::json
