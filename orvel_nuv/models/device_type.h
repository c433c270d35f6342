#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

// The meter model: one of 16 model codes, or a custom model with its own text.
struct DeviceType {
  enum class Model : std::uint8_t {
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
    Custom,
  };
  Model model = Model::Karat307;
  // Only for `Custom`; may equal a model code and is still custom.
  std::string custom;

  // The JSON value `serialize` writes: the code string, or {"custom": text}.
  json::Value to_value() const;
  bool operator==(const DeviceType&) const = default;
};

// What a device meters.
enum class ResourceType : std::uint8_t { ColdWater, HotWater, Heating, Electricity, Automation };

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct Codec<models::DeviceType> {
  static constexpr std::array<std::string_view, 17> CODES{
      "karat307",      "sks3",   "vzlet_tsrv03x", "vzlet_tsrv024", "vzlet_tsrv026", "vzlet_tsrv042",
      "vzlet_tsrv043", "aswega", "vkt7",          "ergomera125",   "km5",           "magika",
      "spt941",        "tv7",    "uvr_t_m2",      "orvel_automatic", "custom"};
  static Result<void> read(Reader& r, models::DeviceType& out);
  static Result<void> read(const Value& v, models::DeviceType& out);
  static void write(Writer& w, const models::DeviceType& v);
};

template <>
struct CodeSet<models::ResourceType> {
  static constexpr std::array<std::string_view, 5> CODES{"cold_water", "hot_water", "heating", "electricity",
                                                         "automation"};
};

}  // namespace orvel_nuv::json
