#include "orvel_nuv/config/settings_json.h"

#include "orvel_nuv/json/codec.h"
#include "orvel_nuv/json/document.h"
#include "orvel_nuv/json/record.h"

#include <algorithm>

namespace orvel_nuv::config {
namespace {

using json::field;
using json::Presence;

constexpr json::Field<UiState> UI_STATE_FIELDS[] = {
    field<&UiState::search_query>("search_query", Presence::Default),
    field<&UiState::device_filters>("device_filters", Presence::OptionalDefault),
    field<&UiState::devices_view_mode>("devices_view_mode", Presence::Default),
    field<&UiState::facilities_view_mode>("facilities_view_mode", Presence::Default),
    field<&UiState::poll_show_hex>("poll_show_hex", Presence::Default),
    field<&UiState::readings_data_type>("readings_data_type", Presence::Default),
    field<&UiState::readings_preset>("readings_preset", Presence::Default),
    field<&UiState::readings_page_layout_a4>("readings_page_layout_a4", Presence::Default),
};
constexpr json::RecordTable<UiState> UI_STATE_TABLE{"struct UiState", UI_STATE_FIELDS};

}  // namespace
}  // namespace orvel_nuv::config

// Inside a `ui_state` object a missing preset is "month"; only a missing `ui_state` as a
// whole gives the empty state.
template <>
struct orvel_nuv::json::Codec<orvel_nuv::config::UiState> {
  using UiState = config::UiState;
  static UiState& start(UiState& out) {
    out = UiState{};
    out.readings_preset = "month";
    return out;
  }
  static Result<void> read(Reader& r, UiState& out) { return read_record(r, start(out), config::UI_STATE_TABLE); }
  static Result<void> read(const Value& v, UiState& out) { return read_record(v, start(out), config::UI_STATE_TABLE); }
  static void write(Writer& w, const UiState& v) { write_record(w, v, config::UI_STATE_TABLE); }
};

namespace orvel_nuv::config {
namespace {

// The legacy keys come last: they are read for the migration and never written.
constexpr json::Field<Settings> SETTINGS_FIELDS[] = {
    field<&Settings::theme>("theme", Presence::Default),
    field<&Settings::language>("language", Presence::Default),
    field<&Settings::ping_interval_secs>("ping_interval_secs", Presence::Default),
    field<&Settings::refresh_interval_secs>("refresh_interval_secs", Presence::Default),
    field<&Settings::custom_theme>("custom_theme", Presence::OptionalDefault),
    field<&Settings::zss_overrides>("zss_overrides", Presence::OptionalDefault),
    field<&Settings::saved_themes>("saved_themes", Presence::Default),
    field<&Settings::active_theme_id>("active_theme_id", Presence::OptionalDefault),
    field<&Settings::ui_state>("ui_state", Presence::Default),
    field<&Settings::logo_variant>("logo_variant", Presence::Default),
    field<&Settings::dashboard>("dashboard", Presence::Default),
    field<&Settings::fullscreen>("fullscreen", Presence::Default),
    field<&Settings::minimize_to_tray>("minimize_to_tray", Presence::Default),
    field<&Settings::servers>("servers", Presence::Default),
    field<&Settings::active_server_id>("active_server_id", Presence::OptionalDefault),
    field<&Settings::server_url>("server_url", Presence::OptionalDefault),
    field<&Settings::auth_token>("auth_token", Presence::OptionalDefault),
    field<&Settings::username>("username", Presence::OptionalDefault),
};
constexpr std::size_t WRITTEN_FIELDS = 15;
constexpr json::RecordTable<Settings> READ_TABLE{"struct Settings", SETTINGS_FIELDS};
constexpr json::RecordTable<Settings> WRITE_TABLE{"struct Settings",
                                                   std::span(SETTINGS_FIELDS).first(WRITTEN_FIELDS)};

// Reads a known top-level member from its own text into a copy, so that a field that fails
// half-way keeps its default.
void read_member(std::string_view key, std::string_view member_text, Settings& settings,
                 const BadFieldReport& bad_field) {
  const auto* found =
      std::find_if(std::begin(SETTINGS_FIELDS), std::end(SETTINGS_FIELDS), [&](const auto& f) { return f.key == key; });
  if (found == std::end(SETTINGS_FIELDS)) return;
  json::Reader member(member_text);
  Settings attempt = settings;
  if (auto ok = found->read(member, attempt); ok) settings = std::move(attempt);
  else bad_field(found->key);
}

}  // namespace

qelt2::expected<Settings, json::Error> settings_from_json(std::string_view text) {
  json::Reader reader(text);
  Settings settings;
  if (auto ok = json::read_record(reader, settings, READ_TABLE); !ok)
    return qelt2::unexpected(reader.place(std::move(ok.error())));
  if (auto end = reader.finish(); !end) return qelt2::unexpected(std::move(end.error()));
  return settings;
}

qelt2::expected<Settings, json::Error> settings_from_json_by_field(std::string_view text,
                                                                 const BadFieldReport& bad_field) {
  json::Reader reader(text);
  Settings settings;
  auto read = json::read_object_members(reader, READ_TABLE.expecting, [&](const std::string& key) {
    const std::size_t start = reader.offset();
    // Syntax only: a number out of range is a bad value of its field, not a broken file.
    auto skipped = reader.skip_value();
    if (skipped) read_member(key, text.substr(start, reader.offset() - start), settings, bad_field);
    return skipped;
  });
  if (!read) return qelt2::unexpected(reader.place(std::move(read.error())));
  if (auto end = reader.finish(); !end) return qelt2::unexpected(std::move(end.error()));
  return settings;
}

std::string settings_to_json(const Settings& settings, const TokenProtector& protect) {
  Settings stored = settings;
  for (auto& server : stored.servers)
    for (auto& account : server.accounts)
      account.auth_token = account.auth_token ? protect(*account.auth_token) : account.sealed_token;
  json::Writer writer(json::Writer::Style::Pretty);
  json::write_record(writer, stored, WRITE_TABLE);
  return writer.take();
}

}  // namespace orvel_nuv::config
