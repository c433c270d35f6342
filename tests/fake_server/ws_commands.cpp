/*
 * Carries out the commands that a WebSocket client sends as JSON text. handle_ws_command finds the
 * command's type in a table of functions that share one signature and act on the server state. A
 * function that returns false or throws a JSON exception leads to an error notification for the
 * peer that sent the command.
 */
#include "tests/fake_server/ws_commands.h"

#include <algorithm>

#include "tests/fake_server/ids.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/scheduler.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server {

namespace {

using CommandFn = bool (*)(ServerState&, WsPeer&, const Json& data);

// Skips entries that are not strings or that normalize_uuid turns into an empty string. A missing
// or malformed list gives no ids, and the subscribe or unsubscribe still counts as done.
std::vector<std::string> device_ids(const Json& data) {
  std::vector<std::string> ids;
  if (!data.is_object() || !data.contains("device_ids") || !data["device_ids"].is_array()) return ids;
  for (const Json& id : data["device_ids"])
    if (id.is_string() && !normalize_uuid(id.get<std::string>()).empty()) ids.push_back(normalize_uuid(id.get<std::string>()));
  return ids;
}

bool subscribe(ServerState& state, WsPeer& peer, const Json& data) {
  state.hub.subscribe(peer, device_ids(data));
  return true;
}

bool unsubscribe(ServerState& state, WsPeer& peer, const Json& data) {
  state.hub.unsubscribe(peer, device_ids(data));
  return true;
}

bool poll_now(ServerState& state, WsPeer&, const Json& data) {
  const std::string id = normalize_uuid(text_of(data, "device_id"));
  // An unknown device is refused before a poll starts.
  if (!find_by_id(state.store.devices, id)) return false;
  state.polls.start(id);
  state.polls.device_subscribed(id);
  return true;
}

// Taking the action as a template argument makes each instance a plain function that fits the
// table. A reference argument needs an object with static storage, which the named constants below
// provide.
template <const std::string_view& Action>
bool control(ServerState& state, WsPeer&, const Json&) {
  return control_scheduler(state, Action);
}

bool run_rule(ServerState& state, WsPeer&, const Json& data) { return run_rule_now(state, text_of(data, "rule_id")); }

bool status(ServerState& state, WsPeer& peer, const Json&) {
  Json data = scheduler_status(state);
  data.erase("journal");
  peer.send({OutFrame::Kind::Text, ws_message("scheduler_status", dump(data))});
  return true;
}

constexpr std::string_view START = "start", STOP = "stop", PAUSE = "pause";

constexpr std::pair<std::string_view, CommandFn> COMMANDS[] = {
    {"subscribe", subscribe},
    {"unsubscribe", unsubscribe},
    {"poll_now", poll_now},
    {"start_scheduler", control<START>},
    {"stop_scheduler", control<STOP>},
    {"pause_scheduler", control<PAUSE>},
    {"run_rule_now", run_rule},
    {"get_scheduler_status", status},
};

void refuse(WsPeer& peer, std::string_view message) {
  const Json data = {{"level", "error"}, {"message", message}};
  peer.send({OutFrame::Kind::Text, ws_message("notification", dump(data))});
}

}  // namespace

void handle_ws_command(ServerState& state, WsPeer& peer, std::string_view text) {
  // Broken text gives a discarded value instead of an exception; its type comes out empty, matches
  // no command and is refused.
  const Json command = Json::parse(text, nullptr, false);
  const std::string type = text_of(command, "type");
  const auto it = std::ranges::find(COMMANDS, type, &std::pair<std::string_view, CommandFn>::first);
  if (it == std::end(COMMANDS)) return refuse(peer, "Неизвестная команда: " + type);
  try {
    // A command without "data" passes null to its function.
    if (!it->second(state, peer, command.value("data", Json()))) refuse(peer, "Команда не выполнена: " + type);
  } catch (const Json::exception& error) {
    refuse(peer, std::string("Команда не выполнена: ") + error.what());
  }
}

}  // namespace tests::fake_server
