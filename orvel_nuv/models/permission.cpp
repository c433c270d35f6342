/*
 * Holds the three texts of each permission in one table and answers every lookup from it. Going
 * from a permission to its text is an index into the table, and going from a name to a permission
 * is a search through it. The JSON readers first obtain a string and then use that same search, so
 * a name means the same thing in both places.
 */
#include "orvel_nuv/models/permission.h"

#include <array>

namespace orvel_nuv::models {

namespace {

// The views point at string literals, so the texts handed out by the accessors stay valid for the
// whole run.
struct Entry {
  std::string_view name;
  std::string_view enumerator;
  std::string_view label;
};

// Row order must match the enumerator order, as row numbers are cast to Permission and back:
// "facilities:read" is row 5 and FacilitiesRead has the value 5. When adding a permission, put the
// row and the enumerator at the same place and raise PERMISSION_COUNT; a count above the number of
// rows would leave a row with empty texts.
constexpr std::array<Entry, PERMISSION_COUNT> TABLE{{
    {"devices:read", "DevicesRead", "Просмотр приборов"},
    {"devices:create", "DevicesCreate", "Создание приборов"},
    {"devices:update", "DevicesUpdate", "Изменение приборов"},
    {"devices:delete", "DevicesDelete", "Удаление приборов"},
    {"devices:import", "DevicesImport", "Импорт приборов из XLS"},
    {"facilities:read", "FacilitiesRead", "Просмотр объектов"},
    {"facilities:create", "FacilitiesCreate", "Создание объектов"},
    {"facilities:update", "FacilitiesUpdate", "Изменение объектов"},
    {"facilities:delete", "FacilitiesDelete", "Удаление объектов"},
    {"schedules:read", "SchedulesRead", "Просмотр правил опроса"},
    {"schedules:create", "SchedulesCreate", "Создание правил"},
    {"schedules:update", "SchedulesUpdate", "Изменение правил"},
    {"schedules:delete", "SchedulesDelete", "Удаление правил"},
    {"schedules:run", "SchedulesRun", "Запуск правил вручную"},
    {"scheduler:control", "SchedulerControl", "Управление планировщиком (старт/стоп)"},
    {"readings:read", "ReadingsRead", "Просмотр показаний"},
    {"readings:export", "ReadingsExport", "Экспорт показаний"},
    {"archives:read", "ArchivesRead", "Просмотр архивов"},
    {"archives:delete", "ArchivesDelete", "Удаление архивов"},
    {"users:read", "UsersRead", "Просмотр пользователей"},
    {"users:manage", "UsersManage", "Управление пользователями"},
    {"roles:read", "RolesRead", "Просмотр ролей"},
    {"roles:manage", "RolesManage", "Управление ролями"},
    {"journal:read", "JournalRead", "Просмотр журнала событий"},
    {"server:config:read", "ServerConfigRead", "Просмотр конфигурации сервера"},
    {"server:config:update", "ServerConfigUpdate", "Изменение конфигурации сервера"},
}};

// Expects a declared enumerator, whose value is the row number: UsersManage is 20 and picks row
// 20.
const Entry& entry(Permission permission) { return TABLE[static_cast<std::size_t>(permission)]; }

}  // namespace

// Case and spacing must match exactly, so "Devices:read" comes back as the error. The error is an
// owned copy, so it does not depend on the buffer behind `text`.
qelt2::expected<Permission, std::string> permission_from_str(std::string_view text) {
  for (std::size_t i = 0; i < TABLE.size(); ++i) {
    if (TABLE[i].name == text) return static_cast<Permission>(i);
  }
  return qelt2::unexpected(std::string(text));
}

std::string_view as_str(Permission permission) { return entry(permission).name; }
std::string_view label(Permission permission) { return entry(permission).label; }
std::string_view debug_text(Permission permission) { return entry(permission).enumerator; }

std::string debug_text(const std::optional<Permission>& permission) {
  return permission ? "Some(" + std::string(debug_text(*permission)) + ")" : "None";
}

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

namespace {

// Shared by both readers. `out` is assigned only once the name is found, so an unknown name leaves
// it as it was.
Result<void> permission_of(std::string_view text, models::Permission& out) {
  auto permission = models::permission_from_str(text);
  if (!permission) return fail("unknown permission: " + permission.error());
  out = *permission;
  return {};
}

}  // namespace

// The name is read as text first; an unlisted name fails where the enclosing value stops.
Result<void> Codec<models::Permission>::read(Reader& r, models::Permission& out) {
  // A value that is not a string fails here, with "a string" as the expected type; only real
  // strings reach the name lookup.
  auto text = read_string(r, "a string");
  if (!text) return fail(std::move(text.error()));
  return permission_of(*text, out);
}

// The same two steps for a value that is already parsed, with no reader involved.
Result<void> Codec<models::Permission>::read(const Value& v, models::Permission& out) {
  auto text = value_string(v, "a string");
  if (!text) return fail(std::move(text.error()));
  return permission_of(*text, out);
}

}  // namespace orvel_nuv::json
