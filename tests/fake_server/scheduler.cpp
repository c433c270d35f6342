/*
 * Keeps the scheduler's state and journal in the store and tells connections of changes through
 * the hub. No rule is really executed: a manual run only writes a journal entry and sends it. Both
 * actions check their argument first, so a refused one changes and pushes nothing.
 */
#include "tests/fake_server/scheduler.h"

#include <algorithm>

#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server {

namespace {

// The most journal entries a status reply carries.
constexpr std::size_t STATUS_JOURNAL = 10;

constexpr std::pair<std::string_view, std::string_view> ACTIONS[] = {
    {"start", "running"}, {"pause", "paused"}, {"stop", "stopped"}};

void push(ServerState& state, std::string_view type, const Json& data) {
  state.hub.send_all({OutFrame::Kind::Text, ws_message(type, dump(data))});
}

}  // namespace

Json scheduler_status(const ServerState& state) {
  const Records& journal = state.store.scheduler_journal;
  const auto active = std::ranges::count_if(state.store.schedules, [](const Json& rule) {
    return rule.value("enabled", false) == true;
  });
  // Limits the step back from the end, which must not pass the beginning: 3 entries give all 3, 25
  // give the last 10.
  const std::size_t shown = std::min(journal.size(), STATUS_JOURNAL);
  return {{"state", state.store.scheduler_state},
          {"active_rules", active},
          {"running_polls", state.polls.running()},
          {"journal", Records(journal.end() - static_cast<std::ptrdiff_t>(shown), journal.end())}};
}

bool control_scheduler(ServerState& state, std::string_view action) {
  const auto it = std::ranges::find(ACTIONS, action, &std::pair<std::string_view, std::string_view>::first);
  if (it == std::end(ACTIONS)) return false;
  state.store.scheduler_state = it->second;
  // Built after the state is stored, so the frame shows the new one; the journal is left out of
  // the push.
  Json status = scheduler_status(state);
  status.erase("journal");
  push(state, "scheduler_status", status);
  return true;
}

bool run_rule_now(ServerState& state, std::string_view rule_id) {
  // The id is normalized first, so another spelling of the same UUID can still find its rule.
  const Json* rule = find_by_id(state.store.schedules, normalize_uuid(rule_id));
  if (!rule) return false;
  Json entry = {{"timestamp", format_time(now())},
                {"rule_id", text_of(*rule, "id")},
                {"rule_name", text_of(*rule, "name")},
                {"device_id", nullptr},
                {"device_name", nullptr},
                {"message", "Правило запущено вручную"},
                {"level", "info"},
                {"progress", nullptr},
                {"progress_id", nullptr}};
  push(state, "scheduler_log", entry);
  // The pushed frame names the rule by id but the journal does not, so the push must come before
  // this and before the move.
  entry.erase("rule_id");
  state.store.scheduler_journal.push_back(std::move(entry));
  return true;
}

}  // namespace tests::fake_server
