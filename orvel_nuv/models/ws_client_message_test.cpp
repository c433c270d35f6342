/*
 * Pins the exact JSON text of the client commands, for a list of ids, a single id and no data at
 * all. Any change of key order, spacing or id spelling fails here.
 */
#include "orvel_nuv/models/ws_client_message.h"

#include <gtest/gtest.h>

namespace orvel_nuv::models {
namespace {

using C = WsClientMessage;

TEST(WsClientCommands, ExactTexts) {
  // One id is parsed from upper case and the other from 32 bare hex digits, while the expected
  // texts are lower case with dashes, so writing has to normalize the spelling.
  const json::Uuid a = *json::Uuid::parse("67E55044-10B1-426F-9247-BB680E5FE0C8");
  const json::Uuid b = *json::Uuid::parse("0b7f3c2e5d414a9b8e6f1c2d3e4f5a6b");
  const std::string A = R"("67e55044-10b1-426f-9247-bb680e5fe0c8")";
  const std::string B = R"("0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b")";
  const std::pair<C, std::string> cases[] = {
      {{C::Subscribe{{a, b}}}, R"({"type":"subscribe","data":{"device_ids":[)" + A + "," + B + "]}}"},
      {{C::Subscribe{{a}}}, R"({"type":"subscribe","data":{"device_ids":[)" + A + "]}}"},
      {{C::Subscribe{}}, R"({"type":"subscribe","data":{"device_ids":[]}})"},
      {{C::Unsubscribe{{a, b}}}, R"({"type":"unsubscribe","data":{"device_ids":[)" + A + "," + B + "]}}"},
      {{C::PollNow{a}}, R"({"type":"poll_now","data":{"device_id":)" + A + "}}"},
      {{C::StartScheduler{}}, R"({"type":"start_scheduler"})"},
      {{C::StopScheduler{}}, R"({"type":"stop_scheduler"})"},
      {{C::PauseScheduler{}}, R"({"type":"pause_scheduler"})"},
      {{C::RunRuleNow{b}}, R"({"type":"run_rule_now","data":{"rule_id":)" + B + "}}"},
      {{C::GetSchedulerStatus{}}, R"({"type":"get_scheduler_status"})"},
  };
  for (const auto& [command, text] : cases) {
    // The buffer starts non-empty so that a write_json that cleared it, where it should append,
    // would fail.
    std::string buffer = "<";
    command.write_json(buffer);
    EXPECT_EQ(buffer, "<" + text);
  }
}

}  // namespace
}  // namespace orvel_nuv::models
