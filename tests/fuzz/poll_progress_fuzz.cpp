// A run of poll updates over arbitrary bytes through the polling panel's reducer: a phase only
// from the panel's steps, a line for every update but a step change, no hex without the switch,
// no secret after "Bearer" or a "token" key, and a log that never outgrows its limit and keeps
// the newest line last.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/api/poll_session.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/models/shown_line.h"
#include "orvel_nuv/pages/polling/poll_progress.h"
#include "orvel_nuv/pages/polling/poll_state.h"
#include "tests/fuzz/record_checks.h"

namespace {

using namespace orvel_nuv;
using fuzz::require;
using pages::polling::PollOutcome;
using pages::polling::PollPhase;

std::string text(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(300); }

api::PollUpdate next_update(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 10)) {
    case 0: return api::PollStartFailed{in.ConsumeBool() ? api::ApiError{api::ApiError::Network{text(in)}}
                                                         : api::ApiError{api::ApiError::Server{500, text(in)}}};
    case 1: return api::PollSessionStarted{};
    case 2: return api::PollConnectFailed{text(in)};
    case 3: return api::PollSubscribeFailed{text(in)};
    case 4: return api::PollPhaseChanged{in.ConsumeIntegral<std::uint8_t>()};
    case 5: return api::PollLogLine{text(in)};
    case 6: {
      models::PollProgressEvent::Exchange x;
      x.sequence = in.ConsumeIntegral<std::uint32_t>();
      x.description = text(in);
      x.request_hex = text(in);
      x.response_hex = text(in);
      x.duration_ms = in.ConsumeIntegral<std::uint64_t>();
      if (in.ConsumeBool()) x.error = text(in);
      return api::PollExchange{std::move(x)};
    }
    case 7: return api::PollFinished{in.ConsumeIntegral<std::uint64_t>(), in.ConsumeIntegral<std::uint64_t>()};
    case 8: return api::PollFailed{text(in)};
    case 9: return api::PollDuplicatesSkipped{in.ConsumeIntegral<std::uint64_t>()};
    default: return api::PollSocketClosed{in.ConsumeIntegral<std::uint32_t>()};
  }
}

void check_outcome(const api::PollUpdate& update, const PollOutcome& out, bool show_hex) {
  require(!out.phase || (*out.phase >= PollPhase::Connecting && *out.phase <= PollPhase::Error));
  require(out.lines.empty() == std::holds_alternative<api::PollPhaseChanged>(update));
  const bool brings_data =
      std::holds_alternative<api::PollLogLine>(update) || std::holds_alternative<api::PollFinished>(update);
  require(out.new_data == brings_data);
  for (const std::string& line : out.lines) {
    if (!show_hex) require(!line.starts_with("  TX: ") && !line.starts_with("  RX: "));
    // A log line is the meter's own text and hex is shown as it came; every error is masked.
    if (!std::holds_alternative<api::PollLogLine>(update) && !std::holds_alternative<api::PollExchange>(update))
      require(context::mask_secrets(line) == line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider in(bytes, size);
  const bool show_hex = in.ConsumeBool();
  pages::polling::PollLog log;
  while (in.remaining_bytes() > 0) {
    const api::PollUpdate update = next_update(in);
    const PollOutcome out = pages::polling::poll_outcome(update, show_hex, "[14:05:09] ");
    check_outcome(update, out, show_hex);
    if (out.lines.empty()) continue;
    log = pages::polling::appended(std::move(log), out.lines);
    require(log.size() <= pages::polling::POLL_LOG_LIMIT && *log.back() == models::shown_line(out.lines.back()));
  }
  return 0;
}
