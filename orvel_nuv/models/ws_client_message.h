#pragma once

#include <string>
#include <variant>
#include <vector>

#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

// A command the client sends over the WebSocket. Only ever written.
struct WsClientMessage {
  struct Subscribe {
    std::vector<json::Uuid> device_ids;
    bool operator==(const Subscribe&) const = default;
    static const json::RecordTable<Subscribe>& json_table();
  };
  struct Unsubscribe {
    std::vector<json::Uuid> device_ids;
    bool operator==(const Unsubscribe&) const = default;
    static const json::RecordTable<Unsubscribe>& json_table();
  };
  struct PollNow {
    json::Uuid device_id;
    bool operator==(const PollNow&) const = default;
    static const json::RecordTable<PollNow>& json_table();
  };
  struct StartScheduler {
    bool operator==(const StartScheduler&) const = default;
  };
  struct StopScheduler {
    bool operator==(const StopScheduler&) const = default;
  };
  struct PauseScheduler {
    bool operator==(const PauseScheduler&) const = default;
  };
  struct RunRuleNow {
    json::Uuid rule_id;
    bool operator==(const RunRuleNow&) const = default;
    static const json::RecordTable<RunRuleNow>& json_table();
  };
  struct GetSchedulerStatus {
    bool operator==(const GetSchedulerStatus&) const = default;
  };

  std::variant<Subscribe, Unsubscribe, PollNow, StartScheduler, StopScheduler, PauseScheduler, RunRuleNow,
               GetSchedulerStatus>
      value;

  // Appends the compact text: {"type":"<code>"} and, for a command with data, ,"data":{...}.
  void write_json(std::string& buffer) const;
  bool operator==(const WsClientMessage&) const = default;
};

}  // namespace orvel_nuv::models
