/*
 * Ties each polling row to a getter that reads its field as a double and a setter that writes an
 * entered double back. Six rows take both from templates over a member pointer, so the field's own
 * type decides how the number is narrowed. The overwrite flag and the traffic period have setters
 * of their own.
 */
#include "orvel_nuv/pages/settings/poll_fields.h"

#include <algorithm>
#include <cstdint>

#include "qelt2/core/saturating.h"

namespace orvel_nuv::pages::settings {

namespace {

using models::PollConfig;

template <auto Member>
double number_of(const PollConfig& config) {
  return static_cast<double>(config.*Member);
}

template <auto Member>
void store_number(PollConfig& config, double value) {
  using T = std::remove_reference_t<decltype(config.*Member)>;
  // T is deduced from the member, so the limit follows its declaration: 1e12 entered for
  // connect_retries is stored as 4294967295.
  config.*Member = qelt2::saturating_cast<T>(value);
}

// The statistics need a period of at least an hour.
void store_traffic_period(PollConfig& config, double value) {
  // The floor is applied after the cast, so 0.5, cut to 0, and NaN, turned into 0, both end as 1.
  config.traffic_stats_period_hours = std::max<std::uint32_t>(1, qelt2::saturating_cast<std::uint32_t>(value));
}

double overwrite_of(const PollConfig& config) { return config.overwrite_existing ? 1 : 0; }
void store_overwrite(PollConfig& config, double value) { config.overwrite_existing = value != 0; }

}  // namespace

// The setters don't enforce min and max: 0 passed to the read_retries setter is stored as 0.
const std::array<PollField, 8> POLL_FIELDS{{
    {"settings.read_retries", false, 1, 10, 1, number_of<&PollConfig::read_retries>,
     store_number<&PollConfig::read_retries>},
    {"settings.connect_retries", false, 1, 10, 1, number_of<&PollConfig::connect_retries>,
     store_number<&PollConfig::connect_retries>},
    {"settings.connect_timeout", false, 1000, 30000, 500, number_of<&PollConfig::connect_timeout_ms>,
     store_number<&PollConfig::connect_timeout_ms>},
    {"settings.response_timeout", false, 500, 10000, 100, number_of<&PollConfig::response_timeout_ms>,
     store_number<&PollConfig::response_timeout_ms>},
    {"settings.assembly_timeout", false, 200, 10000, 100, number_of<&PollConfig::assembly_timeout_ms>,
     store_number<&PollConfig::assembly_timeout_ms>},
    {"settings.overwrite_existing", true, 0, 1, 1, overwrite_of, store_overwrite},
    {"settings.expected_records_per_day", false, 1, 48, 1, number_of<&PollConfig::expected_records_per_day>,
     store_number<&PollConfig::expected_records_per_day>},
    {"settings.poll.traffic_period", false, 1, 720, 1, number_of<&PollConfig::traffic_stats_period_hours>,
     store_traffic_period},
}};

}  // namespace orvel_nuv::pages::settings
