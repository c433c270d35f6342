#pragma once

#include <cstdint>
#include <string>

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

// The outcome of a poll; a device error carries the device's message.
struct PollStatus {
  enum class Kind : std::uint8_t { Ok, Timeout, CrcError, ConnectionError, DeviceError };
  Kind kind = Kind::Ok;
  std::string message;

  bool operator==(const PollStatus&) const = default;
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

// The four plain codes as strings (or {"code": null}); `device_error` only as
// {"device_error": "<message>"}.
template <>
struct Codec<models::PollStatus> {
  static constexpr std::array<std::string_view, 5> CODES{"ok", "timeout", "crc_error", "connection_error",
                                                         "device_error"};
  static Result<void> read(Reader& r, models::PollStatus& out);
  static Result<void> read(const Value& v, models::PollStatus& out);
};

}  // namespace orvel_nuv::json
