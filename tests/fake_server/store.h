#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tests::fake_server {

using Json = nlohmann::json;
using Records = std::vector<Json>;

// The server's data, touched only on the server thread. Records are kept in their JSON form.
struct Store {
  Records devices;
  Records facilities;
  Records readings;
  Records overrides;
  Records archive_statuses;
  Records schedules;
  Records roles;
  // With "password_hash", which never leaves the server.
  Records users;
  Records event_logs;
  Records scheduler_journal;
  Records protocol_logs;
  Records traffic;
  Json poll_config;
  Json orvel_config;
  Json scheduler_config;
  Records drivers;
  std::string version;
  std::string scheduler_state = "stopped";
};

// The record whose `key` member equals `value`, or null.
Json* find_by(Records& records, std::string_view key, std::string_view value);
const Json* find_by(const Records& records, std::string_view key, std::string_view value);
inline Json* find_by_id(Records& records, std::string_view id) { return find_by(records, "id", id); }

// The text of a string member, empty when it is missing or not a string.
std::string text_of(const Json& record, std::string_view key);

}  // namespace tests::fake_server
