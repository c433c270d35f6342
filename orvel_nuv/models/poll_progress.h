#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvel_nuv/json/code.h"
#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// The stage of a running poll, in the order the polling panel shows them.
enum class PollStep : std::uint8_t { Connecting, Identifying, Reading, Done, Error };

// One event of a running poll. JSON: {"kind": code, "payload": ...} in either key order, or
// [code, payload]. Only ever received.
struct PollProgressEvent {
  // One request and response between the server and the meter.
  struct Exchange {
    std::uint32_t sequence = 0;
    std::string description;
    std::string request_hex;
    std::string response_hex;
    std::uint64_t duration_ms = 0;
    std::optional<std::string> error;
    bool operator==(const Exchange&) const = default;
    static const json::RecordTable<Exchange>& json_table();
  };
  struct Finished {
    std::uint64_t readings_count = 0;
    std::uint64_t total_duration_ms = 0;
    bool operator==(const Finished&) const = default;
    static const json::RecordTable<Finished>& json_table();
  };
  struct Failed {
    std::string error;
    bool operator==(const Failed&) const = default;
    static const json::RecordTable<Failed>& json_table();
  };
  struct DuplicateFound {
    std::uint64_t count = 0;
    bool operator==(const DuplicateFound&) const = default;
    static const json::RecordTable<DuplicateFound>& json_table();
  };

  // step_changed, log_line, exchange, finished, failed, duplicate_found
  std::variant<PollStep, std::string, Exchange, Finished, Failed, DuplicateFound> value;

  bool operator==(const PollProgressEvent&) const = default;
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct CodeSet<models::PollStep> {
  static constexpr std::array<std::string_view, 5> CODES{"connecting", "identifying", "reading", "done", "error"};
};

template <>
struct Codec<models::PollProgressEvent> {
  static constexpr std::array<std::string_view, 6> CODES{"step_changed", "log_line",  "exchange",
                                                         "finished",     "failed",    "duplicate_found"};
  static Result<void> read(Reader& r, models::PollProgressEvent& out);
  static Result<void> read(const Value& v, models::PollProgressEvent& out);
};

}  // namespace orvel_nuv::json

namespace orvel_nuv::models {

// The step or event kind of a code text; none for any other text.
std::optional<PollStep> poll_step_from_code(std::string_view code);
std::optional<std::size_t> poll_event_kind_from_code(std::string_view code);

}  // namespace orvel_nuv::models
