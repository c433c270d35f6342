#include "orvel_nuv/models/ws_client_message.h"

#include <array>
#include <string_view>

namespace orvel_nuv::models {

namespace {

constexpr std::array<std::string_view, 8> CODES{"subscribe",      "unsubscribe",     "poll_now",
                                                "start_scheduler", "stop_scheduler", "pause_scheduler",
                                                "run_rule_now",   "get_scheduler_status"};

}  // namespace

using json::field;
using C = WsClientMessage;

const json::RecordTable<C::Subscribe>& C::Subscribe::json_table() {
  static constexpr json::Field<Subscribe> FIELDS[] = {field<&Subscribe::device_ids>("device_ids")};
  static constexpr json::RecordTable<Subscribe> TABLE{"struct variant WsClientMessage::Subscribe", FIELDS};
  return TABLE;
}

const json::RecordTable<C::Unsubscribe>& C::Unsubscribe::json_table() {
  static constexpr json::Field<Unsubscribe> FIELDS[] = {field<&Unsubscribe::device_ids>("device_ids")};
  static constexpr json::RecordTable<Unsubscribe> TABLE{"struct variant WsClientMessage::Unsubscribe", FIELDS};
  return TABLE;
}

const json::RecordTable<C::PollNow>& C::PollNow::json_table() {
  static constexpr json::Field<PollNow> FIELDS[] = {field<&PollNow::device_id>("device_id")};
  static constexpr json::RecordTable<PollNow> TABLE{"struct variant WsClientMessage::PollNow", FIELDS};
  return TABLE;
}

const json::RecordTable<C::RunRuleNow>& C::RunRuleNow::json_table() {
  static constexpr json::Field<RunRuleNow> FIELDS[] = {field<&RunRuleNow::rule_id>("rule_id")};
  static constexpr json::RecordTable<RunRuleNow> TABLE{"struct variant WsClientMessage::RunRuleNow", FIELDS};
  return TABLE;
}

void WsClientMessage::write_json(std::string& buffer) const {
  json::Writer w;
  w.begin_object();
  w.key("type");
  w.string(CODES[value.index()]);
  std::visit(
      [&w](const auto& command) {
        using T = std::decay_t<decltype(command)>;
        if constexpr (json::Record<T>) {
          w.key("data");
          json::write_record(w, command, T::json_table());
        }
      },
      value);
  w.end_object();
  buffer += w.take();
}

}  // namespace orvel_nuv::models
