// Every reader over arbitrary bytes: a value or a positioned error, never a crash; a value
// that reads is written and read back to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/json/flex_date_time.h"
#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/protocol_log.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_override.h"
#include "orvel_nuv/models/role.h"
#include "orvel_nuv/models/scheduler_config.h"
#include "orvel_nuv/models/scheduler_status.h"
#include "tests/fuzz/record_checks.h"

namespace {

using namespace orvel_nuv;
using fuzz::read_both_roads;
using fuzz::round_trip;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  json::Reader reader(text);
  json::Value buffered;
  // One generic parse of the text is shared by the two-road checks below, which compare it with
  // each type's own direct read.
  const bool have_buffer = static_cast<bool>(json::read_value(reader, buffered, json::ObjectKeys::AsReceived));
  // Null here is itself a check: read_both_roads aborts if a type reads directly from text the
  // generic reader refused. For a truncated "[1", each of those direct reads must therefore fail,
  // with a positioned error.
  const json::Value* value = have_buffer ? &buffered : nullptr;

  // round_trip returns quietly when the text does not read, so these three calls check only
  // accepted input, through both compact and pretty output.
  round_trip<json::Value>(text);
  round_trip<models::Device>(text);
  round_trip<models::SchedulerConfig>(text);
  read_both_roads<std::vector<models::Reading>>(text, value);
  read_both_roads<models::Reading>(text, value);
  read_both_roads<models::ArchiveStatus>(text, value);
  read_both_roads<std::vector<models::Role>>(text, value);
  read_both_roads<models::SchedulerStatusResponse>(text, value);
  read_both_roads<std::vector<models::ProtocolLog>>(text, value);
  read_both_roads<models::ReadingOverride>(text, value);
  // This reader takes a parsed value, not text; its result is dropped, so only a crash counts.
  if (value) {
    json::DateTime instant;
    (void)json::FlexDateTime::read(*value, instant);
  }
  return 0;
}
