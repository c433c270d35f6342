#pragma once

#include <array>
#include <string>
#include <string_view>

#include "orvel_nuv/models/device.h"

namespace orvel_nuv::pages::devices {

// One column of the devices table: its title key and its share of the width.
struct DeviceTableColumn {
  std::string_view title_key;
  float weight;
};

inline constexpr float DEVICE_TABLE_MIN_COLUMN_WIDTH = 50.0F;

inline constexpr std::array<DeviceTableColumn, 7> DEVICE_TABLE_COLUMNS{{
    {"col.name", 2.0F},
    {"meta.device_number", 1.0F},
    {"col.location", 1.5F},
    {"meta.consumer", 1.2F},
    {"meta.ip_address", 1.0F},
    {"col.status", 0.7F},
    {"meta.last_disconnection", 1.0F},
}};

// The device's cell texts, in column order; only the status shows "—" when empty, the other
// cells stay empty.
std::array<std::string, 7> device_table_texts(const models::Device& device);

// A timestamp to the second: a text of 20 bytes or more keeps its first 19 (never splitting a
// character), and every "T" becomes a space.
std::string last_disconnection_text(std::string_view timestamp);

}  // namespace orvel_nuv::pages::devices
