/*
 * Pins the text form of the configuration from both sides: what settings_from_json accepts and
 * fills in, which faults make it refuse the text, and what settings_to_json writes. Most cases
 * feed a small JSON literal in and compare the resulting record; EXAMPLE goes in and out again, so
 * reader and writer have to agree on it. Tokens leave through a protector that the test supplies,
 * either the identity or one that hides them. The tests share only constants and helpers, so they
 * can run in any order.
 */
#include "orvel_nuv/config/settings_json.h"

#include <gtest/gtest.h>

namespace orvel_nuv::config {
namespace {

// Leaves tokens unchanged, so written text can be compared with the input and a token that leaks
// into it is still recognisable.
std::string same_token(const std::string& token) { return token; }

// A configuration holding the defaults, one saved theme and one server with one logged-out
// account, as the file is written.
constexpr std::string_view EXAMPLE = R"json({
  "theme": "dark",
  "language": "ru",
  "ping_interval_secs": 60,
  "refresh_interval_secs": 0,
  "custom_theme": null,
  "zss_overrides": null,
  "saved_themes": [
    {
      "id": "my-theme",
      "name": "My theme",
      "builtin": false,
      "theme": {
        "base": "light",
        "colors": {
          "bg": "#F5F6FA"
        }
      },
      "overrides": {
        "rules": {}
      }
    }
  ],
  "active_theme_id": null,
  "ui_state": {
    "search_query": "",
    "device_filters": null,
    "devices_view_mode": 0,
    "facilities_view_mode": 0,
    "poll_show_hex": false,
    "readings_data_type": 0,
    "readings_preset": "",
    "readings_page_layout_a4": false
  },
  "logo_variant": "ubo",
  "dashboard": {
    "stale_threshold_sec": 3600,
    "fault_window_sec": 86400,
    "events_window_sec": 10
  },
  "fullscreen": false,
  "minimize_to_tray": true,
  "servers": [
    {
      "id": "0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b",
      "name": "Boiler house",
      "url": "http://192.0.2.10:20070",
      "accounts": [
        {
          "id": "9e8d7c6b-5a49-4382-b716-05f4e3d2c1b0",
          "username": "operator",
          "display_name": "Operator",
          "auth_token": null
        }
      ],
      "active_account_id": "9e8d7c6b-5a49-4382-b716-05f4e3d2c1b0"
    }
  ],
  "active_server_id": "0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b"
})json";

// Accepted text gives "ok", which contains none of the fragments that the rejection table looks
// for, so a case that parses by mistake fails as well.
std::string error_of(std::string_view text) {
  auto parsed = settings_from_json(text);
  return parsed ? std::string("ok") : parsed.error().to_string();
}

// The comparison covers indentation, key order, the form of empty objects and the missing final
// line feed. A new key in the written form, or a changed default that shows in the text, has to be
// carried into EXAMPLE too.
TEST(SettingsJson, ExampleRoundTripsByteForByte) {
  auto parsed = settings_from_json(EXAMPLE);
  ASSERT_TRUE(parsed) << parsed.error().to_string();
  // Stops the test here if the count is wrong, before servers[0] is indexed.
  ASSERT_EQ(parsed->servers.size(), 1u);
  EXPECT_EQ(parsed->servers[0].accounts[0].display_name, "Operator");
  EXPECT_EQ(parsed->saved_themes[0].theme.colors.at("bg"), "#F5F6FA");
  EXPECT_EQ(settings_to_json(*parsed, same_token), EXAMPLE);
}

TEST(SettingsJson, EmptyObjectGivesTheDefaultsWithAnEmptyPreset) {
  auto parsed = settings_from_json(" {}\n\t\r ");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, Settings{});
  // With no ui_state key at all, the record keeps the preset of Settings{}, which is empty. The
  // next test shows that a ui_state that is present but empty gives "month" instead.
  EXPECT_EQ(parsed->ui_state.readings_preset, "");
}

// Unknown keys are skipped at the top level and inside a server, however deeply their values nest.
// Optional keys may be absent from any of the records used here.
TEST(SettingsJson, MissingKeysInsideNestedRecordsTakeTheirOwnDefaults) {
  auto parsed = settings_from_json(R"({"ui_state":{},"dashboard":{"fault_window_sec":600},
      "servers":[{"id":"s","name":"n","url":"u","extra":{"deep":[[{}],1]}}],
      "unknown":{"a":[1,{"b":null}]}})");
  ASSERT_TRUE(parsed) << parsed.error().to_string();
  EXPECT_EQ(parsed->ui_state.readings_preset, "month");
  // Only the 600 comes from the text; 3600 and 10 are the defaults of the two absent fields.
  EXPECT_EQ(parsed->dashboard, (DashboardSettings{3600, 600, 10}));
  EXPECT_TRUE(parsed->servers[0].accounts.empty());
  EXPECT_EQ(parsed->servers[0].active_account_id, std::nullopt);
}

// Each row holds the JSON for device_filters alone and the record it must give. An enum value may
// be written as a plain string or as an object with one key.
TEST(SettingsJson, FiltersReadEveryForm) {
  struct Case {
    std::string_view filters;
    DeviceFilters expected;
  };
  using models::DeviceType;
  using Model = models::DeviceType::Model;
  using models::ResourceType;
  // Starts from default filters and lets the row set only the fields that differ, so the fields
  // left out are checked against their defaults.
  auto filters = [](auto set) {
    DeviceFilters f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"{}", {}},
      {R"({"sort_order":{"errors_desc":null}})",
       filters([](DeviceFilters& f) { f.sort_order = DeviceSortOrder::ErrorsDesc; })},
      {R"({"resource_type":"heating","device_type":{"custom":"X-1"},"port":65535})", filters([](DeviceFilters& f) {
         // The "custom" form carries its own text, which becomes the second member of DeviceType.
         // 65535 is the largest port that fits; the rejection table holds 65536.
         f.resource_type = ResourceType::Heating;
         f.device_type = DeviceType{Model::Custom, "X-1"};
         f.port = 65535;
       })},
      {R"({"device_type":{"magika":null},"connection_filter":"server"})", filters([](DeviceFilters& f) {
         // {"magika":null} means the same as the bare string "magika": a variant without text of
         // its own, hence the empty second member.
         f.device_type = DeviceType{Model::Magika, ""};
         f.connection_filter = ConnectionKind::Server;
       })},
      {R"([null,"tv7","client",null,502])", filters([](DeviceFilters& f) {
         // The array form goes by position, in the order in which the fields are written: resource
         // type, device type, connection, host, port. The two fields after the port are absent and
         // keep their defaults.
         f.device_type = DeviceType{Model::Tv7, ""};
         f.connection_filter = ConnectionKind::Client;
         f.port = 502;
       })},
  };
  for (const auto& c : cases) {
    // The two closing braces end ui_state and the outer object.
    auto text = std::string(R"({"ui_state":{"device_filters":)") + std::string(c.filters) + "}}";
    auto parsed = settings_from_json(text);
    ASSERT_TRUE(parsed) << c.filters << ": " << parsed.error().to_string();
    // Comparing the optional with a plain value also requires it to be set, so "{}" must give
    // default filters and not an absent value.
    EXPECT_EQ(parsed->ui_state.device_filters, c.expected) << c.filters;
  }
}

// One fault anywhere, even in a nested optional part, gives an error and no Settings. Numbers must
// be whole and within the type's range, so 60.0, -1 and "60" are all refused for a u64.
TEST(SettingsJson, RejectsTheWholeTextOnAnyFault) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "EOF"},
      {"\xEF\xBB\xBF{}", "expected value"},
      {"{", "EOF"},
      {"{} x", "trailing characters"},
      {R"({"ping_interval_secs":"60"})", "expected u64"},
      {R"({"ping_interval_secs":60.0})", "expected u64"},
      {R"({"ping_interval_secs":-1})", "expected u64"},
      {R"({"fullscreen":1})", "expected a boolean"},
      {R"({"theme":null})", "expected a string"},
      {R"({"servers":null})", "expected a sequence"},
      {R"({"theme":"a","theme":"b"})", "duplicate field `theme`"},
      {R"({"zss_overrides":{}})", "missing field `rules`"},
      {R"({"custom_theme":{"base":"dark"}})", "missing field `colors`"},
      {R"({"servers":[{"id":"s","name":"n"}]})", "missing field `url`"},
      {R"({"servers":[{"id":"s","name":"n","url":"u","accounts":[{"id":"a","username":5}]}]})", "expected a string"},
      {R"({"saved_themes":[{"id":"t","name":"n","theme":{"base":"dark","colors":{}},"overrides":{"rules":{}}}]})",
       "missing field `builtin`"},
      {R"({"ui_state":{"device_filters":{"sort_order":null}}})", "expected value"},
      {R"({"ui_state":{"device_filters":{"connection_filter":"Client"}}})",
       "unknown variant `Client`, expected `client` or `server`"},
      {R"({"ui_state":{"device_filters":{"port":65536}}})", "expected u16"},
      {R"({"ui_state":{"device_filters":{"device_type":"custom"}}})", "newtype variant"},
      {R"({"ui_state":{"device_filters":{"device_type":"karat999"}}})", "unknown variant `karat999`"},
      {R"({"ui_state":{"device_filters":[null,null,null,null]}})", "invalid length 4"},
  };
  // Looks for a fragment only, so the position and the rest of the wording can change without
  // breaking the table.
  for (const auto& [text, message] : cases)
    EXPECT_NE(error_of(text).find(message), std::string::npos) << text << " → " << error_of(text);
}

TEST(SettingsJson, RepeatedMapKeyKeepsTheLaterValue) {
  auto parsed = settings_from_json(R"({"custom_theme":{"base":"dark","colors":{"bg":"#000000","bg":"#FFFFFF"}}})");
  ASSERT_TRUE(parsed);
  // A record field given twice is an error, as "theme" shows above, but colors is a map with free
  // keys, where the later "#FFFFFF" replaces "#000000".
  EXPECT_EQ(parsed->custom_theme->colors, (std::map<std::string, std::string>{{"bg", "#FFFFFF"}}));
}

TEST(SettingsJson, LegacyKeysAreReadButNeverWritten) {
  auto parsed = settings_from_json(R"({"server_url":"http://old","username":"op","auth_token":"tok"})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->server_url, "http://old");
  EXPECT_EQ(parsed->username, "op");
  EXPECT_EQ(parsed->auth_token, "tok");
  auto text = settings_to_json(*parsed, same_token);
  // The record has no servers, so the username and auth_token keys of an account cannot cause a
  // match. The value "tok" is searched for too, so the old token must not turn up under another
  // key.
  for (std::string_view key : {"server_url", "\"username\"", "auth_token", "tok"})
    EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST(SettingsJson, WritesFiltersEscapesAndProtectedTokens) {
  Settings s;
  // Mixes characters that need an escape with ones that must pass through as they are: slash, DEL
  // and Cyrillic letters.
  s.ui_state.search_query = "q\"\\\t\x01\x1b/\x7f Жёлтый";
  // emplace() fills the optional with default filters; the fields not set below keep those values
  // and appear so in the expected text.
  auto& filters = s.ui_state.device_filters.emplace();
  filters.resource_type = models::ResourceType::Heating;
  filters.device_type = models::DeviceType{models::DeviceType::Model::Custom, "X"};
  filters.connection_filter = ConnectionKind::Client;
  filters.port = 502;
  s.servers.push_back({"s", "n", "u", {{"a", "op", std::nullopt, "plain-secret"}}, "a"});
  // Replaces the token by its length, so the text shows that the protector ran and on which token:
  // "plain-secret" has 12 characters, giving "sealed(12)".
  auto text = settings_to_json(s, [](const std::string& token) { return "sealed(" + std::to_string(token.size()) + ")"; });

  EXPECT_NE(text.find(R"("search_query": "q\"\\\t\u0001\u001b/)" "\x7f" R"( Жёлтый")"), std::string::npos);
  // Unset optional fields are written as null and not left out, while sort_order always has a
  // value. The indentation is that of an object two levels deep.
  EXPECT_NE(text.find(R"("device_filters": {
      "resource_type": "heating",
      "device_type": {
        "custom": "X"
      },
      "connection_filter": "client",
      "host": null,
      "port": 502,
      "reading_status_filter": null,
      "sort_order": "name_asc"
    },)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"x("auth_token": "sealed(12)")x"), std::string::npos);
  EXPECT_EQ(text.find("plain-secret"), std::string::npos);
  // Protection applies to the text alone; the record in memory keeps the usable token.
  EXPECT_EQ(s.servers[0].accounts[0].auth_token, "plain-secret");
  EXPECT_EQ(text.back(), '}');
}

}  // namespace
}  // namespace orvel_nuv::config
