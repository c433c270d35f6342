#pragma once

#include <optional>

#include "orvel_nuv/json/codec.h"

namespace orvel_nuv::json {

// The flexible date-time reader: strict RFC 3339 text, or {"$date": ...} holding milliseconds,
// strict RFC 3339 text or {"$numberLong": "<milliseconds>"} (each object also as a one-element
// array). A bare number or `null` fails. Only ever received.
struct FlexDateTime {
  static Result<void> read(Reader& r, DateTime& out);
  static Result<void> read(const Value& v, DateTime& out);

  // For a field whose missing key means "unknown".
  static Result<void> read(Reader& r, std::optional<DateTime>& out) { return read(r, out.emplace()); }
  static Result<void> read(const Value& v, std::optional<DateTime>& out) { return read(v, out.emplace()); }
};

}  // namespace orvel_nuv::json
