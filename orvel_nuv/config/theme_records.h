#pragma once

#include <map>
#include <optional>
#include <string>

namespace orvel_nuv::json {
template <typename R>
struct RecordTable;
}

namespace orvel_nuv::config {

// A theme's base mode ("dark" or "light") and its colours by role name ("bg" → "#1F2937").
// Maps are ordered so that the file is written the same way every time.
struct CustomTheme {
  std::string base;
  std::map<std::string, std::string> colors;

  // Any base but "light" draws on a dark background.
  bool is_dark() const { return base != "light"; }
  bool operator==(const CustomTheme&) const = default;
  static const json::RecordTable<CustomTheme>& json_table();
};

// Per-component style overrides: component selector → (property → value text).
struct ZssOverrides {
  std::map<std::string, std::map<std::string, std::string>> rules;

  bool operator==(const ZssOverrides&) const = default;
  static const json::RecordTable<ZssOverrides>& json_table();
};

// A theme kept in the theme gallery.
struct NamedTheme {
  std::string id;
  std::string name;
  bool builtin = false;
  CustomTheme theme;
  ZssOverrides overrides;

  bool operator==(const NamedTheme&) const = default;
  static const json::RecordTable<NamedTheme>& json_table();
};

// None when no component has a property; else a full copy (empty components included).
std::optional<ZssOverrides> normalized(const ZssOverrides& overrides);

}  // namespace orvel_nuv::config
