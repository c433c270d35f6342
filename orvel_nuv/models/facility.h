#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

// A site to which devices are linked, with its address and map position.
struct Facility {
  json::Uuid id;
  std::string name;
  std::string city;
  std::string address;
  std::optional<double> lat;
  std::optional<double> lng;
  std::vector<json::Uuid> linked_device_ids;
  bool enabled = false;
  json::DateTime created_at;
  json::DateTime updated_at;

  static json::Result<std::vector<Facility>> deserialize_list(std::string_view text);
  // Compact JSON; a position that is absent or not finite is written as `null`.
  std::string serialize() const;
  bool operator==(const Facility&) const = default;
  static const json::RecordTable<Facility>& json_table();
};

}  // namespace orvel_nuv::models
