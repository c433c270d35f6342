// Every reader over arbitrary bytes: a value or a positioned error, never a crash; a value
// that reads is written and read back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

namespace {

using namespace orvel_nuv;

void require(bool condition) {
  if (!condition) std::abort();
}

template <typename T>
void read_both_roads(std::string_view text, const json::Value* buffered) {
  auto direct = json::from_text<T>(text);
  if (!direct) {
    require(direct.error().placed());
    return;
  }
  // What the text road reads, the buffered road reads the same (it only accepts more).
  require(buffered != nullptr);
  auto again = json::from_value<T>(*buffered);
  require(again && *again == *direct);
}

template <typename T>
void round_trip(std::string_view text) {
  auto read = json::from_text<T>(text);
  if (!read) return;
  auto back = json::from_text<T>(json::to_compact(*read));
  require(back && *back == *read);
  auto pretty = json::from_text<T>(json::to_pretty(*read));
  require(pretty && *pretty == *read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  json::Reader reader(text);
  json::Value buffered;
  const bool have_buffer = static_cast<bool>(json::read_value(reader, buffered, json::ObjectKeys::AsReceived));
  const json::Value* value = have_buffer ? &buffered : nullptr;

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
  if (value) {
    json::DateTime instant;
    (void)json::FlexDateTime::read(*value, instant);
  }
  return 0;
}
