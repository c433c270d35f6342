#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "orvel_nuv/models/code_table.h"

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

inline constexpr CodeTable<DeviceModel, 16> DEVICE_MODEL_CODES{
    {"karat307", "sks3", "vzlet_tsrv03x", "vzlet_tsrv024", "vzlet_tsrv026", "vzlet_tsrv042", "vzlet_tsrv043",
     "aswega", "vkt7", "ergomera125", "km5", "magika", "spt941", "tv7", "uvr_t_m2", "orvel_automatic"}};

// A model outside the table, named by free text.
struct CustomDeviceType {
  std::string model;
  bool operator==(const CustomDeviceType&) const = default;
};

using DeviceType = std::variant<DeviceModel, CustomDeviceType>;

}  // namespace orvel_nuv::models
