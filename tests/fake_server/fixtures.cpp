/*
 * Loads a directory of JSON fixtures into a store. A table pairs each list file with the store
 * field it fills, and server.json supplies the version, configurations and drivers. Loading stops
 * at the first bad file and returns an error text with its name, so a caller never gets a
 * half-filled store.
 */
#include "tests/fake_server/fixtures.h"

#include <fstream>
#include <sstream>

namespace tests::fake_server {

namespace {

qelt2::expected<Json, std::string> read_file(const std::string& dir, const char* name, Json::value_t type) {
  const std::string path = dir + "/" + name;
  std::ifstream file(path, std::ios::binary);
  if (!file) return qelt2::unexpected("cannot read fixture " + path);
  std::stringstream text;
  text << file.rdbuf();
  // Parsing without exceptions turns bad JSON into a discarded value, so the error can carry the
  // path.
  Json value = Json::parse(text.str(), nullptr, false);
  if (value.is_discarded()) return qelt2::unexpected("fixture " + path + " is not valid JSON");
  if (value.type() != type) return qelt2::unexpected("fixture " + path + " has the wrong top-level type");
  return value;
}

// Pairs a file name with a pointer to the store member it fills; a new list file needs just one
// more row below.
struct ListFile {
  const char* name;
  Records Store::*records;
};

constexpr ListFile LIST_FILES[] = {
    {"devices.json", &Store::devices},
    {"facilities.json", &Store::facilities},
    {"readings.json", &Store::readings},
    {"overrides.json", &Store::overrides},
    {"archive_status.json", &Store::archive_statuses},
    {"schedules.json", &Store::schedules},
    {"roles.json", &Store::roles},
    {"users.json", &Store::users},
    {"event_logs.json", &Store::event_logs},
    {"scheduler_journal.json", &Store::scheduler_journal},
    {"protocol_logs.json", &Store::protocol_logs},
    {"traffic.json", &Store::traffic},
};

}  // namespace

// The try covers the whole body for the sake of server.json, whose inner values are not checked
// one by one.
qelt2::expected<Store, std::string> load_fixtures(const std::string& dir) try {
  Store store;
  for (const ListFile& file : LIST_FILES) {
    auto list = read_file(dir, file.name, Json::value_t::array);
    if (!list) return qelt2::unexpected(list.error());
    store.*file.records = list->get<Records>();
  }
  auto server = read_file(dir, "server.json", Json::value_t::object);
  if (!server) return qelt2::unexpected(server.error());
  // value() falls back to its default when the key is missing but throws when the type does not
  // fit: a version of 5 ends in the catch below, as do drivers that are not an array.
  store.version = server->value("version", "");
  store.poll_config = server->value("poll_config", Json::object());
  store.orvel_config = server->value("orvel_config", Json::object());
  store.scheduler_config = server->value("scheduler_config", Json::object());
  store.drivers = server->value("drivers", Json::array()).get<Records>();
  return store;
} catch (const Json::exception& error) {
  return qelt2::unexpected(std::string("fixture server.json: ") + error.what());
}

}  // namespace tests::fake_server
