#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

// The sixteen meter models the server's drivers speak, in variant order.
enum class DeviceModel : std::uint8_t {
  Karat307,
  Sks3,
  VzletTsrv03x,
  VzletTsrv024,
  VzletTsrv026,
  VzletTsrv042,
  VzletTsrv043,
  Aswega,
  Vkt7,
  Ergomera125,
  Km5,
  Magika,
  Spt941,
  Tv7,
  UvrTM2,
  OrvelAutomatic,
};

// A model outside the table, named by free text.
struct CustomDeviceType {
  std::string model;
  bool operator==(const CustomDeviceType&) const = default;
};

using DeviceType = std::variant<DeviceModel, CustomDeviceType>;

}  // namespace orvel_nuv::models

template <>
struct orvel_nuv::json::CodeSet<orvel_nuv::models::DeviceModel> {
  static constexpr std::array<std::string_view, 16> CODES{
      "karat307", "sks3", "vzlet_tsrv03x", "vzlet_tsrv024", "vzlet_tsrv026", "vzlet_tsrv042",
      "vzlet_tsrv043", "aswega", "vkt7", "ergomera125", "km5", "magika", "spt941", "tv7", "uvr_t_m2",
      "orvel_automatic"};
};

// A model code string, or {"custom": text} for a model outside the table; the reader also
// takes {"<code>": null}. The bare string "custom" is an error.
template <>
struct orvel_nuv::json::Codec<orvel_nuv::models::DeviceType> {
  static Result<void> read(Reader& r, models::DeviceType& out);
  static Result<void> read(const Value& v, models::DeviceType& out);
  static void write(Writer& w, const models::DeviceType& v);
};
