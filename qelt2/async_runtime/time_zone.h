#pragma once

#include <chrono>
#include <cstdint>

namespace qelt2::async_runtime {

// An instant read on the local calendar.
struct LocalTime {
  std::int32_t year = 1970;
  unsigned month = 1;    // 1 to 12
  unsigned day = 1;      // 1 to 31
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
  unsigned weekday = 4;  // 0 Sunday to 6 Saturday
  std::chrono::seconds utc_offset{0};  // local time minus UTC
  bool operator==(const LocalTime&) const = default;
};

// How instants become local calendar fields, replaceable so that tests fix the zone.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  virtual LocalTime local(std::chrono::system_clock::time_point at) const = 0;
};

// The system's zone (TZ and the zone database, through localtime_r), unless a test installed
// another.
const TimeZone& time_zone();
// Installs `zone` for the whole process (null: the system's again); it must outlive its use.
void set_time_zone(const TimeZone* zone);

// A zone at a fixed offset from UTC, without daylight saving time.
class FixedTimeZone final : public TimeZone {
 public:
  explicit FixedTimeZone(std::chrono::seconds utc_offset) : offset_(utc_offset) {}
  LocalTime local(std::chrono::system_clock::time_point at) const override;

 private:
  std::chrono::seconds offset_;
};

// The calendar fields of `at` shifted by `utc_offset`.
LocalTime local_time_at_offset(std::chrono::system_clock::time_point at, std::chrono::seconds utc_offset);

}  // namespace qelt2::async_runtime
