#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/json/codec.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::models {

// What a role or user may do. Read from JSON names, never written.
enum class Permission : std::uint8_t {
  DevicesRead,
  DevicesCreate,
  DevicesUpdate,
  DevicesDelete,
  DevicesImport,
  FacilitiesRead,
  FacilitiesCreate,
  FacilitiesUpdate,
  FacilitiesDelete,
  SchedulesRead,
  SchedulesCreate,
  SchedulesUpdate,
  SchedulesDelete,
  SchedulesRun,
  SchedulerControl,
  ReadingsRead,
  ReadingsExport,
  ArchivesRead,
  ArchivesDelete,
  UsersRead,
  UsersManage,
  RolesRead,
  RolesManage,
  JournalRead,
  ServerConfigRead,
  ServerConfigUpdate,
};

inline constexpr std::size_t PERMISSION_COUNT = 26;

// The permission whose name equals `text` exactly; the text itself as the error.
qelt2::expected<Permission, std::string> permission_from_str(std::string_view text);
// "devices:read"
std::string_view as_str(Permission permission);
// The Russian label shown beside the name.
std::string_view label(Permission permission);
// The enumerator name, e.g. "UsersManage".
std::string_view debug_text(Permission permission);
// "Some(UsersManage)" or "None", as an optional permission shows in debug texts.
std::string debug_text(const std::optional<Permission>& permission);

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

// A JSON string naming a permission; another name fails with "unknown permission: <text>".
template <>
struct Codec<models::Permission> {
  static Result<void> read(Reader& r, models::Permission& out);
  static Result<void> read(const Value& v, models::Permission& out);
};

}  // namespace orvel_nuv::json
