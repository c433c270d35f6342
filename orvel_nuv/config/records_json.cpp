#include "orvel_nuv/config/device_filters.h"
#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/config/theme_records.h"
#include "orvel_nuv/json/record.h"

namespace orvel_nuv::config {

using json::field;
using json::Presence;

const json::RecordTable<DeviceFilters>& DeviceFilters::json_table() {
  // In the array form the first five must be given; only the last two may be left off.
  static constexpr json::Field<DeviceFilters> FIELDS[] = {
      field<&DeviceFilters::resource_type>("resource_type", Presence::Optional),
      field<&DeviceFilters::device_type>("device_type", Presence::Optional),
      field<&DeviceFilters::connection_filter>("connection_filter", Presence::Optional),
      field<&DeviceFilters::host>("host", Presence::Optional),
      field<&DeviceFilters::port>("port", Presence::Optional),
      field<&DeviceFilters::reading_status_filter>("reading_status_filter", Presence::OptionalDefault),
      field<&DeviceFilters::sort_order>("sort_order", Presence::Default),
  };
  static constexpr json::RecordTable<DeviceFilters> TABLE{"struct DeviceFilters", FIELDS};
  return TABLE;
}

const json::RecordTable<CustomTheme>& CustomTheme::json_table() {
  static constexpr json::Field<CustomTheme> FIELDS[] = {
      field<&CustomTheme::base>("base"),
      field<&CustomTheme::colors>("colors"),
  };
  static constexpr json::RecordTable<CustomTheme> TABLE{"struct CustomTheme", FIELDS};
  return TABLE;
}

const json::RecordTable<ZssOverrides>& ZssOverrides::json_table() {
  static constexpr json::Field<ZssOverrides> FIELDS[] = {field<&ZssOverrides::rules>("rules")};
  static constexpr json::RecordTable<ZssOverrides> TABLE{"struct ZssOverrides", FIELDS};
  return TABLE;
}

const json::RecordTable<NamedTheme>& NamedTheme::json_table() {
  static constexpr json::Field<NamedTheme> FIELDS[] = {
      field<&NamedTheme::id>("id"),
      field<&NamedTheme::name>("name"),
      field<&NamedTheme::builtin>("builtin"),
      field<&NamedTheme::theme>("theme"),
      field<&NamedTheme::overrides>("overrides"),
  };
  static constexpr json::RecordTable<NamedTheme> TABLE{"struct NamedTheme", FIELDS};
  return TABLE;
}

const json::RecordTable<SavedAccount>& SavedAccount::json_table() {
  static constexpr json::Field<SavedAccount> FIELDS[] = {
      field<&SavedAccount::id>("id"),
      field<&SavedAccount::username>("username"),
      field<&SavedAccount::display_name>("display_name", Presence::OptionalDefault),
      field<&SavedAccount::auth_token>("auth_token", Presence::OptionalDefault),
  };
  static constexpr json::RecordTable<SavedAccount> TABLE{"struct SavedAccount", FIELDS};
  return TABLE;
}

const json::RecordTable<SavedServer>& SavedServer::json_table() {
  static constexpr json::Field<SavedServer> FIELDS[] = {
      field<&SavedServer::id>("id"),
      field<&SavedServer::name>("name"),
      field<&SavedServer::url>("url"),
      field<&SavedServer::accounts>("accounts", Presence::Default),
      field<&SavedServer::active_account_id>("active_account_id", Presence::OptionalDefault),
  };
  static constexpr json::RecordTable<SavedServer> TABLE{"struct SavedServer", FIELDS};
  return TABLE;
}

const json::RecordTable<DashboardSettings>& DashboardSettings::json_table() {
  static constexpr json::Field<DashboardSettings> FIELDS[] = {
      field<&DashboardSettings::stale_threshold_sec>("stale_threshold_sec", Presence::Default),
      field<&DashboardSettings::fault_window_sec>("fault_window_sec", Presence::Default),
      field<&DashboardSettings::events_window_sec>("events_window_sec", Presence::Default),
  };
  static constexpr json::RecordTable<DashboardSettings> TABLE{"struct DashboardSettings", FIELDS};
  return TABLE;
}

}  // namespace orvel_nuv::config
