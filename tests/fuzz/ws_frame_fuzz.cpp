// Pushed frames and the records added beside them over arbitrary bytes: a value or a positioned
// error, never a crash. A frame that reads with `type` first reads the same with `data` first
// and as an array; records that are written read back to the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/auth.h"
#include "orvel_nuv/models/auth_error.h"
#include "orvel_nuv/models/event_log.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/ws_server_message.h"
#include "tests/fuzz/record_checks.h"

namespace {

using namespace orvel_nuv;
using fuzz::read_both_roads;
using fuzz::require;
using fuzz::round_trip;
using models::WsServerMessage;

std::string compact(const json::Value& value) {
  json::Writer writer;
  json::write_value(writer, value);
  return writer.take();
}

// The same `type` and `data` in the other key order and as an array.
void frame_orders_agree(std::string_view text, const json::Value& buffered) {
  auto direct = WsServerMessage::deserialize(text);
  if (!direct) require(direct.error().placed());
  const json::Value::Object* members = buffered.as_object();
  if (!members || members->size() != 2) return;
  const json::Value* type = nullptr;
  const json::Value* data = nullptr;
  for (const auto& [key, member] : *members) {
    if (key == "type") type = &member;
    if (key == "data") data = &member;
  }
  if (!type || !data || !type->as_string()) return;
  const std::string t = compact(*type);
  const std::string d = compact(*data);
  auto type_first = WsServerMessage::deserialize(R"({"type":)" + t + R"(,"data":)" + d + "}");
  if (!type_first) return;
  auto data_first = WsServerMessage::deserialize(R"({"data":)" + d + R"(,"type":)" + t + "}");
  require(data_first && *data_first == *type_first);
  auto array = WsServerMessage::deserialize("[" + t + "," + d + "]");
  require(array && *array == *type_first);
}

// The reader's refusal of the text is one that a skipped value does not get.
bool refused_only_in_content(std::string_view text) {
  json::Reader reader(text);
  json::Value value;
  const auto read = json::read_value(reader, value, json::ObjectKeys::AsReceived);
  if (read) return false;
  return read.error().message == "number out of range";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  json::Reader reader(text);
  json::Value buffered;
  const bool have_buffer = static_cast<bool>(json::read_value(reader, buffered, json::ObjectKeys::AsReceived));
  if (!have_buffer) {
    // A value under a key the frame does not declare is only skipped, and a skipped value need
    // only be well-formed: the frame may read where the whole value's reader refused its range.
    // Lone surrogates the whole value keeps, as the frame skips them.
    auto message = WsServerMessage::deserialize(text);
    require(message ? refused_only_in_content(text) : message.error().placed());
  } else {
    frame_orders_agree(text, buffered);
  }
  const json::Value* value = have_buffer ? &buffered : nullptr;
  read_both_roads<models::PollProgressEvent>(text, value);
  read_both_roads<models::PollPeriod>(text, value);
  read_both_roads<models::UserInfo>(text, value);
  read_both_roads<models::AuthError>(text, value);
  read_both_roads<models::EventLog>(text, value);
  round_trip<models::PollSchedule>(text);
  round_trip<models::Facility>(text);
  return 0;
}
