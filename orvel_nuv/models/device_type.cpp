#include "orvel_nuv/models/device_type.h"

namespace orvel_nuv::json {
namespace {

using models::CustomDeviceType;
using models::DeviceModel;
using models::DeviceType;

constexpr std::size_t CUSTOM = CodeSet<DeviceModel>::CODES.size();

// The model codes and, last, "custom".
constexpr auto ALL_CODES = [] {
  std::array<std::string_view, CUSTOM + 1> codes{};
  for (std::size_t i = 0; i < CUSTOM; ++i) codes[i] = CodeSet<DeviceModel>::CODES[i];
  codes[CUSTOM] = "custom";
  return codes;
}();

}  // namespace

Result<void> Codec<DeviceType>::read(Reader& r, DeviceType& out) {
  auto start = begin_code(r, ALL_CODES);
  if (!start) return fail(std::move(start.error()));
  if (start->index == CUSTOM) {
    CustomDeviceType custom;
    if (auto ok = text_payload(r, *start, custom.model); !ok) return ok;
    out = std::move(custom);
  } else {
    if (auto ok = unit_payload(r, *start); !ok) return ok;
    out = static_cast<DeviceModel>(start->index);
  }
  return end_code(r, *start);
}

Result<void> Codec<DeviceType>::read(const Value& v, DeviceType& out) {
  auto start = begin_code(v, ALL_CODES);
  if (!start) return fail(std::move(start.error()));
  if (start->index == CUSTOM) {
    CustomDeviceType custom;
    if (auto ok = text_payload(*start, custom.model); !ok) return ok;
    out = std::move(custom);
    return {};
  }
  if (auto ok = unit_payload(*start); !ok) return ok;
  out = static_cast<DeviceModel>(start->index);
  return {};
}

void Codec<DeviceType>::write(Writer& w, const DeviceType& v) {
  if (const auto* model = std::get_if<DeviceModel>(&v)) {
    w.string(code_text(*model));
    return;
  }
  w.begin_object();
  w.key("custom");
  w.string(std::get<CustomDeviceType>(v).model);
  w.end_object();
}

}  // namespace orvel_nuv::json
