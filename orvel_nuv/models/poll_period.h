#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "orvel_nuv/json/codec.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// The span of archive data a polling rule asks for. JSON: an object tagged by its `type`
// member, which may stand anywhere among the variant's own keys; or an array of the code and
// the variant's values.
struct PollPeriod {
  struct CurrentMonth {
    bool operator==(const CurrentMonth&) const = default;
  };
  struct LastNDays {
    std::uint32_t days = 0;
    bool operator==(const LastNDays&) const = default;
    static const json::RecordTable<LastNDays>& json_table();
  };
  struct AllData {
    bool operator==(const AllData&) const = default;
  };
  struct SinceCommissioning {
    bool operator==(const SinceCommissioning&) const = default;
  };
  struct DateRange {
    json::DateTime from;
    std::optional<json::DateTime> to;
    bool operator==(const DateRange&) const = default;
    static const json::RecordTable<DateRange>& json_table();
  };

  std::variant<CurrentMonth, LastNDays, AllData, SinceCommissioning, DateRange> value;

  bool operator==(const PollPeriod&) const = default;
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct Codec<models::PollPeriod> {
  static constexpr std::array<std::string_view, 5> CODES{"current_month", "last_n_days", "all_data",
                                                         "since_commissioning", "date_range"};
  // The members beside the tag are held until the tag is known, which may come last.
  static Result<void> read(Reader& r, models::PollPeriod& out);
  static Result<void> read(const Value& v, models::PollPeriod& out);
  static void write(Writer& w, const models::PollPeriod& v);
};

}  // namespace orvel_nuv::json
