/*
 * Turns instants into calendar fields in two steps: a zone supplies the UTC offset, and
 * local_time_at_offset does the arithmetic both zone classes share. The zone in force is an atomic
 * pointer that does not own its target, with null standing for the system zone.
 */
#include "qelt2/async_runtime/time_zone.h"

#include <time.h>

#include <atomic>

namespace qelt2::async_runtime {
namespace {

using std::chrono::floor;

class SystemTimeZone final : public TimeZone {
 public:
  // The zone's offset at that instant from localtime_r; a time the C library cannot read
  // counts as UTC.
  LocalTime local(std::chrono::system_clock::time_point at) const override {
    const std::time_t seconds = floor<std::chrono::seconds>(at).time_since_epoch().count();
    std::tm fields{};
    // Only the offset is taken from the C library. It belongs to this instant, so daylight saving
    // is already in it.
    const long offset = ::localtime_r(&seconds, &fields) ? fields.tm_gmtoff : 0;
    return local_time_at_offset(at, std::chrono::seconds(offset));
  }
};

const SystemTimeZone SYSTEM_TIME_ZONE;
std::atomic<const TimeZone*> installed{nullptr};

}  // namespace

const TimeZone& time_zone() {
  const TimeZone* zone = installed.load(std::memory_order_acquire);
  return zone ? *zone : SYSTEM_TIME_ZONE;
}

// The release store pairs with the acquire load in time_zone, so a thread that gets the pointer
// also sees the constructed zone.
void set_time_zone(const TimeZone* zone) { installed.store(zone, std::memory_order_release); }

LocalTime FixedTimeZone::local(std::chrono::system_clock::time_point at) const {
  return local_time_at_offset(at, offset_);
}

LocalTime local_time_at_offset(std::chrono::system_clock::time_point at, std::chrono::seconds utc_offset) {
  const auto local = floor<std::chrono::seconds>(at) + utc_offset;
  // Flooring keeps the remainder from 0 up to 24 hours even before the epoch: one second before it
  // is day -1 with 23:59:59 left over.
  const auto day = floor<std::chrono::days>(local);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(local - day);
  return {static_cast<std::int32_t>(static_cast<int>(date.year())),
          static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),
          static_cast<unsigned>(time.hours().count()),
          static_cast<unsigned>(time.minutes().count()),
          static_cast<unsigned>(time.seconds().count()),
          std::chrono::weekday(day).c_encoding(),
          utc_offset};
}

}  // namespace qelt2::async_runtime
